// THemisphereButton held as what a form reader gives (a TComponent made through the class
// registry) and as a plain TControl: caption, font and events are the same slots as through
// the button itself, and what arrives through the base reaches the images.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hemibtn_fixtures.h"
#include "platform/fake/fake_platform.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"

namespace hemi {
namespace {

using Events = std::vector<std::string>;
using test::ImagesMatchLook;
using test::MakeStale;

// A form on the in-memory platform with one button made by class name and seen through
// the base: button_ and control_ are the same object.
class ThroughTheBase {
 public:
  ThroughTheBase() {
    RegisterHemisphereClasses(registry_);
    form_ = new tk::TForm(&app_);
    form_->SetBounds(100, 100, 200, 150);
    form_->SetClientWidth(120);
    form_->SetClientHeight(80);
    const tk::ClassInfo* info = registry_.Find("THemisphereButton");
    component_ = info != nullptr ? info->Create(form_) : nullptr;
    control_ = tk::As<tk::TControl>(component_);
    button_ = tk::As<THemisphereButton>(component_);
    if (control_ == nullptr) return;
    control_->SetParent(form_);
    control_->SetBounds(30, 20, 25, 25);
    form_->Show();
    app_.ProcessMessages();
  }
  bool Made() const { return control_ != nullptr && button_ != nullptr; }
  platform::Point Screen(int x, int y) const { return control_->ClientToScreen({x, y}); }
  std::string Published(const char* name) const {
    const tk::PropertyInfo* p = component_->Class().FindProperty(name);
    return p != nullptr ? std::get<std::string>(p->get(*component_)) : "(none)";
  }
  tk::FontAttrs PublishedFont() const {
    return std::get<tk::FontAttrs>(component_->Class().FindProperty("Font")->get(*component_));
  }

  platform::fake::FakePlatform fake_;
  tk::TApplication app_{fake_};
  tk::ClassRegistry registry_;
  tk::TForm* form_ = nullptr;
  tk::TComponent* component_ = nullptr;
  tk::TControl* control_ = nullptr;
  THemisphereButton* button_ = nullptr;
};

class BaseSlots : public testing::Test, public ThroughTheBase {
 protected:
  void SetUp() override { ASSERT_TRUE(Made()); }
};

TEST_F(BaseSlots, CaptionSetThroughTheBaseIsTheButtonsAndRebuilds) {
  MakeStale(*button_);
  control_->SetCaption("OK");
  EXPECT_EQ(button_->Caption(), "OK");
  EXPECT_EQ(Published("Caption"), "OK");
  EXPECT_EQ(button_->Look().caption, "OK");
  EXPECT_TRUE(ImagesMatchLook(*button_));

  // An equal caption changes nothing, whichever pointer assigns it.
  MakeStale(*button_);
  control_->SetCaption("OK");
  button_->SetCaption("OK");
  EXPECT_FALSE(ImagesMatchLook(*button_));
}

TEST_F(BaseSlots, FontAssignedThroughTheBaseIsTheButtonsAndRebuilds) {
  control_->SetCaption("Ag");
  MakeStale(*button_);
  tk::TFont big;
  big.SetName("Wingdings");
  big.SetHeight(-20);
  control_->SetFont(big);
  EXPECT_EQ(&button_->Font(), &control_->Font());
  EXPECT_TRUE(button_->Font().SameAs(big));
  EXPECT_EQ(PublishedFont().height, -20);
  EXPECT_EQ(button_->Look().font.height, -20);
  EXPECT_TRUE(ImagesMatchLook(*button_));

  // Every assignment rebuilds, an equal font too; a change in place rebuilds nothing.
  MakeStale(*button_);
  control_->SetFont(big);
  EXPECT_TRUE(ImagesMatchLook(*button_));
  MakeStale(*button_);
  control_->Font().SetColor(tk::clRed);
  EXPECT_FALSE(ImagesMatchLook(*button_));
}

// The font the button draws with is its own: the parent's never replaces it, whatever
// ParentFont says, and the flag is kept as it was given.
TEST_F(BaseSlots, TheParentsFontNeverReachesTheButton) {
  control_->SetCaption("Ag");
  tk::TFont before;
  before.Assign(button_->Font());
  MakeStale(*button_);
  tk::TFont big;
  big.SetHeight(-30);
  form_->SetFont(big);
  control_->SetParentFont(false);
  control_->SetParentFont(true);
  EXPECT_TRUE(control_->ParentFont());
  EXPECT_TRUE(button_->Font().SameAs(before));
  EXPECT_FALSE(ImagesMatchLook(*button_));
  // An assignment leaves ParentFont alone.
  control_->SetFont(big);
  EXPECT_TRUE(control_->ParentFont());
}

// Handlers given through the base hear the button's events, each once, on the button's
// rules: only presses on the face count, and only the button makes clicks.
TEST(BaseSlotEvents, HandlersGivenThroughTheBaseFireOnce) {
  struct Case {
    const char* name;
    std::function<void(ThroughTheBase&)> act;
    Events expected;
  };
  const Case cases[] = {
      {.name = "click on the face",
       .act = [](ThroughTheBase& t) { t.fake_.Click(); },
       .expected = {"down", "click", "up"}},
      {.name = "double click",
       .act =
           [](ThroughTheBase& t) {
             t.fake_.Click();
             t.fake_.Click();
           },
       .expected = {"down", "click", "up", "down", "dblclick", "click", "up"}},
      {.name = "right click on the face",
       .act = [](ThroughTheBase& t) { t.fake_.Click(platform::MouseButton::kRight); },
       .expected = {"down", "up"}},
      // Inside the button's rectangle but off the face: press and release make no click.
      {.name = "click in the corner",
       .act =
           [](ThroughTheBase& t) {
             t.fake_.MoveMouse(t.Screen(0, 0));
             t.fake_.Click();
           },
       .expected = {"move", "up"}},
      {.name = "press on the face, release in the corner",
       .act =
           [](ThroughTheBase& t) {
             t.fake_.Press(platform::MouseButton::kLeft);
             t.fake_.MoveMouse(t.Screen(0, 0));
             t.fake_.Release(platform::MouseButton::kLeft);
           },
       .expected = {"down", "move", "up"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThroughTheBase t;
    ASSERT_TRUE(t.Made());
    t.fake_.MoveMouse(t.Screen(12, 12));
    t.app_.ProcessMessages();
    Events events;
    bool wrong_sender = false;
    auto add = [&](const char* name, tk::TObject* sender) {
      events.push_back(name);
      if (sender != t.component_) wrong_sender = true;
    };
    tk::TControl& base = *t.control_;
    base.OnMouseDown = tk::TMouseEvent(
        [&](tk::TObject* s, tk::TMouseButton, tk::TShiftState, int, int) { add("down", s); });
    base.OnMouseMove =
        tk::TMouseMoveEvent([&](tk::TObject* s, tk::TShiftState, int, int) { add("move", s); });
    base.OnMouseUp = tk::TMouseEvent(
        [&](tk::TObject* s, tk::TMouseButton, tk::TShiftState, int, int) { add("up", s); });
    base.OnClick = tk::TNotifyEvent([&](tk::TObject* s) { add("click", s); });
    base.OnDblClick = tk::TNotifyEvent([&](tk::TObject* s) { add("dblclick", s); });
    c.act(t);
    t.app_.ProcessMessages();
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(wrong_sender);
    EXPECT_FALSE(t.button_->Down());
  }
}

}  // namespace
}  // namespace hemi
