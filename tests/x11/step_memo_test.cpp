// When the answers of a picking step are given again, and when they are read anew.
#include <gtest/gtest.h>

#include "platform/x11/x11_step_memo.h"

#include <optional>
#include <string>

namespace platform::x11 {
namespace {

using Stamp = StepMemo::Stamp;

constexpr Point kAt{40, 50};
constexpr XWindow kChild = 0x200001;
constexpr WindowId kDeep = 0x400007, kTop = 0x400001;
const Rect kRect{10, 20, 310, 220};

// One recorded step: the pointer query, the window there, one climb, the rectangle, the
// caption, all read while nothing changed (stamp {3, 9}).
StepMemo Recorded() {
  StepMemo m;
  const Stamp s{3, 9};
  m.Open();
  m.Sampled(kAt, kChild, s);
  EXPECT_EQ(m.Begin(kAt, s), std::nullopt);
  m.Answered(kDeep, true);
  m.KeepParent(kDeep, kTop, true, s);
  m.KeepParent(kTop, kNoWindow, true, s);
  m.KeepRect(kTop, kRect, true, s);
  m.KeepCaption(kTop, 254, "Zielfenster", true, s);
  m.Close();
  return m;
}

TEST(StepMemo, TheSameStepIsAnsweredAgainAndAnyDifferenceReadsAnew) {
  struct Case {
    const char* why;
    bool in_step = true;     // the next questions are asked inside a step
    Point at = kAt;          // where the next pointer query finds the pointer
    XWindow child = kChild;  // the root's child it names there
    Stamp sampled{3, 12};    // the watch's count at that query (other events dispatched)
    Point asked = kAt;       // the point WindowFromPoint is asked for
    bool again;
  };
  const Case cases[] = {
      {.why = "held still, only unrelated events between", .again = true},
      {.why = "asked outside a step", .in_step = false, .again = false},
      {.why = "the pointer moved", .at = {41, 50}, .asked = {41, 50}, .again = false},
      {.why = "another window of the root there", .child = 0x200002, .again = false},
      {.why = "a change was counted", .sampled = {4, 12}, .again = false},
      {.why = "asked for another point than the pointer's", .asked = {0, 0}, .again = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    StepMemo m = Recorded();
    if (c.in_step) m.Open();
    m.Sampled(c.at, c.child, c.sampled);
    const std::optional<WindowId> hit = m.Begin(c.asked, c.sampled);
    EXPECT_EQ(hit.has_value(), c.again);
    const WindowId* parent = m.FindParent(kDeep, c.sampled);
    const std::optional<Rect>* rect = m.FindRect(kTop, c.sampled);
    const std::string* caption = m.FindCaption(kTop, 254, c.sampled);
    if (c.again) {
      EXPECT_EQ(*hit, kDeep);
      ASSERT_TRUE(parent && rect && caption);
      EXPECT_EQ(*parent, kTop);
      EXPECT_EQ(*rect, kRect);
      EXPECT_EQ(*caption, "Zielfenster");
    } else {
      EXPECT_FALSE(parent || rect || caption);
    }
  }
}

TEST(StepMemo, AnswersHoldForTheWholeStepUntilAnEventAndOnlyInsideOne) {
  StepMemo m = Recorded();
  const Stamp s{3, 12};
  m.Open();
  m.Sampled(kAt, kChild, s);
  ASSERT_EQ(m.Begin(kAt, s), kDeep);
  EXPECT_NE(m.FindRect(kTop, s), nullptr);
  EXPECT_NE(m.FindRect(kTop, s), nullptr) << "asked twice in one step: the same moment";
  EXPECT_EQ(m.FindCaption(kTop, 10, s), nullptr) << "another length is another answer";
  EXPECT_EQ(m.FindParent(kDeep, {3, 13}), nullptr) << "an event was dispatched mid-step";
  m.Close();
  EXPECT_EQ(m.FindParent(kTop, s), nullptr) << "the step has ended";
  m.KeepRect(kTop, Rect{0, 0, 1, 1}, true, s);
  m.Sampled(kAt, kChild, s);

  // Nothing asked or kept between the steps touched what the next one is given.
  m.Open();
  m.Sampled(kAt, kChild, {3, 14});
  ASSERT_EQ(m.Begin(kAt, {3, 14}), kDeep);
  const std::optional<Rect>* rect = m.FindRect(kTop, {3, 14});
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(*rect, kRect);
  EXPECT_NE(m.FindParent(kTop, {3, 14}), nullptr);
}

TEST(StepMemo, AnOfferedAnswerServesTheStepItWasReadInAndTheNextOnes) {
  StepMemo m;
  const Stamp s{2, 2};
  m.Open();
  m.OfferParent(kDeep, kTop, s);  // no pick begun: nothing kept
  m.Sampled(kAt, kChild, s);
  ASSERT_EQ(m.Begin(kAt, s), std::nullopt);
  EXPECT_EQ(m.FindParent(kDeep, s), nullptr);
  m.OfferParent(kDeep, kTop, s);
  m.OfferRect(kTop, kRect, s);
  m.Answered(kDeep, true);
  const WindowId* parent = m.FindParent(kDeep, s);
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(*parent, kTop);
  EXPECT_EQ(m.FindParent(kTop, s), nullptr) << "never offered";
  m.Close();

  m.Open();
  m.Sampled(kAt, kChild, s);
  ASSERT_EQ(m.Begin(kAt, s), kDeep);
  const std::optional<Rect>* rect = m.FindRect(kTop, s);
  ASSERT_NE(rect, nullptr) << "not asked for in its own step, so there for the next";
  EXPECT_EQ(*rect, kRect);
  EXPECT_NE(m.FindParent(kDeep, s), nullptr);
}

TEST(StepMemo, AnswersNotCoveredByTheWatchOrOutsideAStepAreNeverGivenAgain) {
  {
    SCOPED_TRACE("the window under the pointer read from a window of ours");
    StepMemo m;
    m.Open();
    m.Sampled(kAt, kChild, {1, 1});
    m.Begin(kAt, {1, 1});
    m.Answered(kDeep, false);
    m.Sampled(kAt, kChild, {1, 1});
    EXPECT_EQ(m.Begin(kAt, {1, 1}), std::nullopt);
  }
  {
    SCOPED_TRACE("a rectangle read through windows not watched");
    StepMemo m = Recorded();
    m.Open();
    m.Sampled(kAt, kChild, {3, 9});
    ASSERT_EQ(m.Begin(kAt, {3, 9}), kDeep);
    m.KeepRect(kTop, Rect{0, 0, 1, 1}, false, {3, 9});
    m.Sampled(kAt, kChild, {3, 9});
    ASSERT_EQ(m.Begin(kAt, {3, 9}), kDeep);
    EXPECT_EQ(m.FindRect(kTop, {3, 9}), nullptr);
    EXPECT_NE(m.FindCaption(kTop, 254, {3, 9}), nullptr);
  }
  {
    SCOPED_TRACE("a step with no pointer query before the window at the point");
    StepMemo m;
    m.Open();
    EXPECT_EQ(m.Begin(kAt, {0, 0}), std::nullopt);
    m.KeepRect(kTop, kRect, true, {0, 0});
    m.Sampled(kAt, kChild, {0, 0});
    m.Begin(kAt, {0, 0});
    EXPECT_EQ(m.FindRect(kTop, {0, 0}), nullptr);
  }
  {
    SCOPED_TRACE("a whole step read outside a step");
    StepMemo m;
    m.Sampled(kAt, kChild, {0, 0});
    EXPECT_EQ(m.Begin(kAt, {0, 0}), std::nullopt);
    m.Answered(kDeep, true);
    m.KeepRect(kTop, kRect, true, {0, 0});
    m.Open();
    m.Sampled(kAt, kChild, {0, 0});
    EXPECT_EQ(m.Begin(kAt, {0, 0}), std::nullopt);
    EXPECT_EQ(m.FindRect(kTop, {0, 0}), nullptr);
  }
}

}  // namespace
}  // namespace platform::x11
