// Pointer sequences, the face hit test and button groups of THemisphereButton, driven
// through its pointer handlers as the form's dispatcher calls them.
#include <gtest/gtest.h>

#include "hemibtn_fixtures.h"

namespace hemi {
namespace {

using Events = std::vector<std::string>;
using test::EventLog;

constexpr int kCentre = 12;  // on the face of a 25 x 25 button

void Press(THemisphereButton& b, int x = kCentre, int y = kCentre, tk::TShiftState shift = 0,
           tk::TMouseButton button = tk::mbLeft) {
  b.MouseDown(button, shift | (button == tk::mbLeft ? tk::ssLeft : tk::ssRight), x, y);
}
void Release(THemisphereButton& b, int x = kCentre, int y = kCentre,
             tk::TMouseButton button = tk::mbLeft) {
  b.MouseUp(button, 0, x, y);
}
void Click(THemisphereButton& b) {
  Press(b);
  Release(b);
}

TEST(HemibtnFace, DefaultButtonFace) {
  THemisphereButton b(nullptr);
  int on = 0;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) on += b.IsOnFace(x, y) ? 1 : 0;
  }
  EXPECT_EQ(on, 332);
  for (int x = 0; x < 25; ++x) EXPECT_EQ(b.IsOnFace(x, 12), x >= 3 && x <= 22) << x;
  EXPECT_FALSE(b.IsOnFace(12, 2));
  EXPECT_TRUE(b.IsOnFace(12, 3));
}

TEST(HemibtnFace, FollowsSizeAndBevels) {
  THemisphereButton b(nullptr);
  b.SetBounds(0, 0, 41, 41);
  b.SetBevelInner(hbRaised);
  b.SetBevelWidth(3);
  EXPECT_FALSE(b.IsOnFace(6, 20));  // inside both rings
  EXPECT_TRUE(b.IsOnFace(7, 20));
  b.SetBounds(0, 0, 12, 41);  // half width 6 = inset 6: no face, no division by zero
  for (int x = 0; x < 12; ++x) EXPECT_FALSE(b.IsOnFace(x, 20)) << x;
}

TEST(HemibtnPointer, ClickOnTheFace) {
  THemisphereButton b(nullptr);
  EventLog log(b);
  Click(b);
  EXPECT_EQ(log.events, (Events{"down", "click", "up"}));
  // OnClick sees the button down; the OnMouseUp right after it sees it up again.
  EXPECT_EQ(log.down_seen, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(b.Down());
  EXPECT_FALSE(b.Tracking());
  EXPECT_FALSE(log.wrong_sender);
}

TEST(HemibtnPointer, DoubleClickOrder) {
  THemisphereButton b(nullptr);
  EventLog log(b);
  Click(b);
  Press(b, kCentre, kCentre, tk::ssDouble);
  Release(b);
  EXPECT_EQ(log.events, (Events{"down", "click", "up", "down", "dblclick", "click", "up"}));
  EXPECT_TRUE(log.down_seen[4]);  // OnDblClick after Down became True
  EXPECT_FALSE(b.Down());
}

TEST(HemibtnPointer, PressOffTheFaceIsIgnoredButItsReleaseIsReported) {
  THemisphereButton b(nullptr);
  EventLog log(b);
  Press(b, 0, 0);
  EXPECT_FALSE(b.Down());
  EXPECT_FALSE(b.Tracking());
  Release(b, 0, 0);
  EXPECT_EQ(log.events, (Events{"up"}));
}

TEST(HemibtnPointer, RightButtonPressReportsDownAndUpOnly) {
  THemisphereButton b(nullptr);
  EventLog log(b);
  Press(b, kCentre, kCentre, 0, tk::mbRight);
  EXPECT_FALSE(b.Down());
  EXPECT_FALSE(b.Tracking());
  Release(b, kCentre, kCentre, tk::mbRight);
  EXPECT_EQ(log.events, (Events{"down", "up"}));
}

TEST(HemibtnPointer, DisabledButtonTakesNoPress) {
  THemisphereButton b(nullptr);
  b.SetEnabled(false);
  EventLog log(b);
  Click(b);
  EXPECT_EQ(log.events, (Events{"up"}));
  EXPECT_FALSE(b.Down());
}

TEST(HemibtnPointer, DragOffTheFaceAndReleaseThere) {
  tk::TComponent owner(nullptr);
  auto* b = new THemisphereButton(&owner);
  auto* other = new THemisphereButton(&owner);
  b->SetGroupIndex(1);
  other->SetGroupIndex(1);
  other->SetDown(true);
  EventLog log(*b);
  Press(*b);
  EXPECT_TRUE(b->Down());
  b->MouseMove(tk::ssLeft, 1, 1);  // off the face: raised
  EXPECT_FALSE(b->Down());
  b->MouseMove(tk::ssLeft, 10, 14);  // back on: pressed
  EXPECT_TRUE(b->Down());
  b->MouseMove(tk::ssLeft, 40, 40);  // outside the button (the pointer is captured)
  Release(*b, 40, 40);
  EXPECT_FALSE(b->Down());
  EXPECT_TRUE(other->Down());  // the group is unchanged
  EXPECT_EQ(log.events, (Events{"down", "move", "move", "move", "up"}));
}

TEST(HemibtnPointer, MemberThatWasDownStaysDownWhileDragged) {
  tk::TComponent owner(nullptr);
  auto* b = new THemisphereButton(&owner);
  b->SetGroupIndex(1);
  b->SetDown(true);
  Press(*b);
  EXPECT_TRUE(b->DownAtPress());
  b->MouseMove(tk::ssLeft, 0, 0);
  EXPECT_TRUE(b->Down());
  Release(*b, 0, 0);
  EXPECT_TRUE(b->Down());
}

TEST(HemibtnPointer, AnyReleaseEndsTheTracking) {
  THemisphereButton b(nullptr);
  EventLog log(b);
  Press(b);
  Release(b, kCentre, kCentre, tk::mbRight);  // not the button that pressed
  EXPECT_FALSE(b.Tracking());
  EXPECT_EQ(log.events, (Events{"down", "click", "up"}));
}

TEST(HemibtnPointer, MovesWithoutAPressOnlyReport) {
  THemisphereButton b(nullptr);
  EventLog log(b);
  b.MouseMove(0, kCentre, kCentre);
  EXPECT_FALSE(b.Down());
  EXPECT_EQ(log.events, (Events{"move"}));
}

// --- groups -------------------------------------------------------------------------------

struct Group {
  tk::TComponent owner{nullptr};
  THemisphereButton* b[3];
  explicit Group(bool allow_all_up) {
    for (auto*& x : b) {
      x = new THemisphereButton(&owner);
      x->SetGroupIndex(1);
    }
    b[0]->SetAllowAllUp(allow_all_up);  // shared by the whole group
    b[0]->SetDown(true);
  }
  std::vector<bool> Downs() const { return {b[0]->Down(), b[1]->Down(), b[2]->Down()}; }
};

TEST(HemibtnGroup, ClickPutsOneDownAndTheOthersUp) {
  Group g(false);
  EventLog log(*g.b[1]);
  Click(*g.b[1]);
  EXPECT_EQ(g.Downs(), (std::vector<bool>{false, true, false}));
  Click(*g.b[1]);  // already down, all-up not allowed: stays down
  EXPECT_EQ(g.Downs(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(log.events, (Events{"down", "click", "up", "down", "click", "up"}));
}

TEST(HemibtnGroup, AllowAllUpLetsTheDownMemberUp) {
  Group g(true);
  Click(*g.b[1]);
  EXPECT_EQ(g.Downs(), (std::vector<bool>{false, true, false}));
  Click(*g.b[1]);
  EXPECT_EQ(g.Downs(), (std::vector<bool>{false, false, false}));
}

TEST(HemibtnGroup, DownAssignmentLeavesTheOthers) {
  Group g(false);
  g.b[2]->SetDown(true);
  EXPECT_EQ(g.Downs(), (std::vector<bool>{true, false, true}));
}

TEST(HemibtnGroup, AllowAllUpIsSharedByOwnerAndGroupIndex) {
  tk::TComponent owner(nullptr);
  tk::TComponent other_owner(nullptr);
  auto* a = new THemisphereButton(&owner);
  auto* b = new THemisphereButton(&owner);
  auto* other_index = new THemisphereButton(&owner);
  auto* foreign = new THemisphereButton(&other_owner);
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  other_index->SetGroupIndex(2);
  foreign->SetGroupIndex(1);
  a->SetAllowAllUp(true);
  EXPECT_TRUE(a->AllowAllUp());
  EXPECT_TRUE(b->AllowAllUp());
  EXPECT_FALSE(other_index->AllowAllUp());
  EXPECT_FALSE(foreign->AllowAllUp());

  // A member already holding the value changes nothing, even where others differ.
  auto* late = new THemisphereButton(&owner);
  late->SetAllowAllUp(true);  // group 0: only itself
  a->SetAllowAllUp(false);    // a and b
  late->SetGroupIndex(1);
  late->SetAllowAllUp(true);
  EXPECT_FALSE(a->AllowAllUp());
  EXPECT_FALSE(b->AllowAllUp());
  EXPECT_TRUE(late->AllowAllUp());
}

TEST(HemibtnGroup, AllowAllUpWhileLoadingChangesOneButton) {
  tk::TComponent owner(nullptr);
  auto* a = new THemisphereButton(&owner);
  auto* b = new THemisphereButton(&owner);
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  a->SetComponentState(tk::csLoading, true);
  a->SetAllowAllUp(true);
  EXPECT_TRUE(a->AllowAllUp());
  EXPECT_FALSE(b->AllowAllUp());
}

// Without an owner there is no component list: the button is a group of one.
TEST(HemibtnGroup, OwnerlessButtonActsAlone) {
  THemisphereButton b(nullptr);
  b.SetGroupIndex(3);
  b.SetAllowAllUp(true);
  EXPECT_TRUE(b.AllowAllUp());
  b.SetAllowAllUp(false);
  Click(b);
  EXPECT_TRUE(b.Down());
  Click(b);  // down and all-up not allowed
  EXPECT_TRUE(b.Down());
  b.SetAllowAllUp(true);
  Click(b);
  EXPECT_FALSE(b.Down());
}

}  // namespace
}  // namespace hemi
