// The link label: one event per crossing of its rectangle, always with the label as sender.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "components/info/KestLabel.h"
#include "platform/fake/fake_platform.h"
#include "toolkit/controls/standard_classes.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"

namespace info_test {
namespace {

class KestLabelOnForm : public testing::Test {
 protected:
  KestLabelOnForm() : app_(std::make_unique<tk::TApplication>(fake_)) {
    tk::InstallStandardControls(*app_);
    form_ = app_->CreateForm<tk::TForm>();
    form_->SetBounds(0, 0, 300, 200);
    link_ = new info::TKestLabel(form_);
    link_->SetParent(form_);
    link_->SetAutoSize(false);
    link_->SetBounds(50, 50, 100, 20);
    link_->SetCaption("Tavenor");
    form_->Show();
    app_->ProcessMessages();
  }
  void PointTo(int x, int y) {
    fake_.MoveMouse({form_->ClientOrigin().x + x, form_->ClientOrigin().y + y});
    app_->ProcessMessages();
  }

  platform::fake::FakePlatform fake_;
  std::unique_ptr<tk::TApplication> app_;
  tk::TForm* form_ = nullptr;
  info::TKestLabel* link_ = nullptr;
};

TEST_F(KestLabelOnForm, EachCrossingRaisesItsEventOnceWithTheLabel) {
  std::vector<std::pair<char, tk::TObject*>> events;
  link_->OnMouseEnter = tk::TNotifyEvent([&](tk::TObject* s) { events.push_back({'E', s}); });
  link_->OnMouseLeave = tk::TNotifyEvent([&](tk::TObject* s) { events.push_back({'L', s}); });
  PointTo(10, 10);
  PointTo(60, 55);  // onto the label
  PointTo(70, 58);  // moving on it raises nothing more
  PointTo(149, 69);
  PointTo(150, 69);  // off its right edge
  PointTo(200, 150);
  PointTo(55, 60);              // on again
  fake_.MoveMouse({-50, -50});  // off the form altogether
  app_->ProcessMessages();
  const std::vector<std::pair<char, tk::TObject*>> expected = {
      {'E', link_}, {'L', link_}, {'E', link_}, {'L', link_}};
  EXPECT_EQ(events, expected);
}

TEST_F(KestLabelOnForm, WithoutHandlersItIsAPlainLabel) {
  int clicks = 0;
  link_->OnClick = tk::TNotifyEvent([&](tk::TObject*) { ++clicks; });
  PointTo(60, 55);
  fake_.Click();
  PointTo(200, 150);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(link_->Caption(), "Tavenor");
}

TEST(KestLabelClass, PublishesBothEventsAfterTheLabelsProperties) {
  const tk::ClassInfo& c = info::TKestLabel::StaticClass();
  EXPECT_EQ(c.Parent(), &tk::TLabel::StaticClass());
  const std::vector<const tk::PropertyInfo*> props = c.Properties();
  ASSERT_GE(props.size(), 2u);
  EXPECT_EQ(props[props.size() - 2]->name, "OnMouseEnter");
  EXPECT_EQ(props.back()->name, "OnMouseLeave");
  EXPECT_NE(c.FindProperty("Caption"), nullptr);
  EXPECT_NE(c.FindProperty("OnClick"), nullptr);
}

}  // namespace
}  // namespace info_test
