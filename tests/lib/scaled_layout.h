#pragma once
// Where every control of a form stands, read from a form at 96 dpi, and the check that a
// form read at another DPI holds each of them at its scaled place with its scaled font: the
// table is the layout itself, so a control added to a layout is checked without a new line.
//
//   const auto designed = kest_test::PlacesOf(*form_at_96);
//   ... the same form read at 144 dpi ...
//   kest_test::ExpectScaledPlaces(designed, *form_at_144, 144);
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "toolkit/controls/label.h"
#include "toolkit/forms/forms.h"

namespace kest_test {

struct ControlPlace {
  std::string name;
  gfx::Rect bounds;
  int font_height = 0;
  // A label that sizes itself to its text: its size follows the text at the new font, and
  // the edge its alignment holds stays (its right edge for a right-aligned one).
  bool sized_by_text = false;
  tk::TAlignment alignment = tk::taLeftJustify;
};

inline std::vector<ControlPlace> PlacesOf(const tk::TCustomForm& form) {
  std::vector<ControlPlace> out;
  out.push_back({"(form)", {0, 0, form.ClientWidth(), form.ClientHeight()}, form.Font().Height()});
  for (int i = 0; i < form.ComponentCount(); ++i) {
    const auto* c = dynamic_cast<const tk::TControl*>(form.Components(i));
    if (!c) continue;
    const auto* label = dynamic_cast<const tk::TLabel*>(c);
    out.push_back({c->Name(), c->BoundsRect(), c->Font().Height(), label && label->AutoSize(),
                   label ? label->Alignment() : tk::taLeftJustify});
  }
  return out;
}

// The layout's length `v` at `dpi`: to the nearest pixel, halves away from zero.
inline int AtDpi(int v, unsigned dpi) {
  return static_cast<int>(std::lround(v * static_cast<double>(dpi) / 96.0));
}

inline void ExpectScaledPlaces(const std::vector<ControlPlace>& designed,
                               const tk::TCustomForm& scaled, unsigned dpi) {
  const std::vector<ControlPlace> now = PlacesOf(scaled);
  ASSERT_EQ(now.size(), designed.size());
  for (std::size_t i = 0; i < designed.size(); ++i) {
    const ControlPlace& d = designed[i];
    const ControlPlace& s = now[i];
    SCOPED_TRACE(d.name + " at " + std::to_string(dpi) + " dpi");
    ASSERT_EQ(s.name, d.name);
    EXPECT_EQ(s.bounds.top, AtDpi(d.bounds.top, dpi));
    if (d.sized_by_text && d.alignment == tk::taRightJustify) {
      // Left and width are each scaled and rounded: one pixel apart from the scaled edge.
      EXPECT_NEAR(s.bounds.right, AtDpi(d.bounds.right, dpi), 1);
    } else if (d.sized_by_text && d.alignment == tk::taCenter) {
      EXPECT_NEAR(s.bounds.left + s.bounds.right, AtDpi(d.bounds.left + d.bounds.right, dpi), 2);
    } else {
      EXPECT_EQ(s.bounds.left, AtDpi(d.bounds.left, dpi));
    }
    if (!d.sized_by_text) {
      EXPECT_EQ(s.bounds.Width(), AtDpi(d.bounds.Width(), dpi));
      EXPECT_EQ(s.bounds.Height(), AtDpi(d.bounds.Height(), dpi));
    }
    EXPECT_EQ(s.font_height, AtDpi(d.font_height, dpi));
  }
}

}  // namespace kest_test
