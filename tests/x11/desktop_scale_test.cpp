// The desktop's scale as the X resources give it.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/x11/x11_desktop_scale.h"

namespace {

TEST(XftDpi, IsReadFromTheResourceStringAsXrdbLeavesIt) {
  struct Row {
    std::string_view resources;
    std::optional<unsigned> dpi;
  };
  const Row rows[] = {
      {.resources = "Xft.dpi:\t192\n", .dpi = 192u},
      {.resources = "Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n",
       .dpi = 144u},
      {.resources = "Xft.dpi: 120.6", .dpi = 121u},
      {.resources = "Xft*dpi:\t168\n", .dpi = 168u},
      {.resources = "  Xft.dpi  :  96  \r\n", .dpi = 96u},
      // The last of two counts, as for the resource manager.
      {.resources = "Xft.dpi:\t96\nXft.dpi:\t192\n", .dpi = 192u},
      {.resources = "", .dpi = std::nullopt},
      {.resources = "Xft.antialias:\t1\n", .dpi = std::nullopt},
      {.resources = "XTerm*Xft.dpi:\t192\n", .dpi = std::nullopt},
      {.resources = "Xft.dpix:\t192\n", .dpi = std::nullopt},
      {.resources = "Xft.dpi:\tlarge\n", .dpi = std::nullopt},
      {.resources = "Xft.dpi:\t0\n", .dpi = std::nullopt},
      {.resources = "Xft.dpi:\t-192\n", .dpi = std::nullopt},
      {.resources = "Xft.dpi:\t5000\n", .dpi = std::nullopt},
      // A broken line after a good one leaves the good one.
      {.resources = "Xft.dpi:\t144\nXft.dpi:\n", .dpi = 144u},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.resources);
    EXPECT_EQ(platform::x11::XftDpiFromResources(r.resources), r.dpi);
  }
}

}  // namespace
