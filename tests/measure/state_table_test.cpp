// The measuring procedure walked row by row: after each event, the state, the three texts
// and what stands on the screen (one band from the start point to the end point, or none).
#include <string>
#include <vector>

#include "measure_fixture.h"

namespace measure_test {
namespace {

using measure::AwaitingStart;
using measure::Idle;
using measure::kEndInstruction;
using measure::kStartInstruction;
using measure::Measuring;

struct Row {
  const char* event;
  void (*act)(MeasureForm&);
  measure::TMeasureState state;
  const char* instruction;
  const char* bottom;
  const char* right;
  std::optional<Band> band;
};

void Check(MeasureForm& t, const Row& row) {
  EXPECT_EQ(t.form_->GetMeasureState(), row.state);
  EXPECT_EQ(t.form_->Instruction->Caption(), row.instruction);
  EXPECT_EQ(t.form_->Bottom->Caption(), row.bottom);
  EXPECT_EQ(t.form_->Right->Caption(), row.right);
  EXPECT_EQ(t.form_->Timer->Enabled(), row.state == Measuring);
  if (row.band) {
    EXPECT_EQ(t.form_->GetStartPoint(), row.band->start);
    EXPECT_EQ(t.form_->GetEndPoint(), row.band->end);
  }
  EXPECT_TRUE(t.Screen() == t.Expected(row.band)) << "the screen is not as the band says";
}

void Walk(MeasureForm& t, const std::vector<Row>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1) + ": " + rows[i].event);
    rows[i].act(t);
    Check(t, rows[i]);
  }
}

const gfx::Point A{10, 20}, B{110, 70}, C{300, 200}, D{40, 700};

TEST_F(MeasureForm, StateTableRowByRow) {
  Walk(*this,
       {
           {"start", [](MeasureForm&) {}, Idle, "", "", "", {}},
           {"Enter in Idle", [](MeasureForm& t) { t.Enter(); }, Idle, "", "", "", {}},
           {"line feed in Idle", [](MeasureForm& t) { t.LineFeed(); }, Idle, "", "", "", {}},
           {"a tick in Idle", [](MeasureForm& t) { t.Tick(); }, Idle, "", "", "", {}},
           {"TopLeft clicked in Idle",
            [](MeasureForm& t) { t.Click(*t.form_->TopLeft, A); },
            AwaitingStart,
            kStartInstruction,
            "",
            "",
            {}},
           {"another character while awaiting",
            [](MeasureForm& t) { t.fake_.TypeChar(U'x'); },
            AwaitingStart,
            kStartInstruction,
            "",
            "",
            {}},
           {"TopLeft clicked while awaiting",
            [](MeasureForm& t) { t.Click(*t.form_->TopLeft, A); },
            AwaitingStart,
            kStartInstruction,
            "",
            "",
            {}},
           {"Enter while awaiting: start point from the pointer", [](MeasureForm& t) { t.Enter(); },
            Measuring, kEndInstruction, "", "", Band{A, A}},
           {"tick, pointer where it was", [](MeasureForm& t) { t.Tick(); }, Measuring,
            kEndInstruction, "", "", Band{A, A}},
           {"tick, pointer moved",
            [](MeasureForm& t) {
              t.MoveTo(B);
              t.Tick();
            },
            Measuring, kEndInstruction, "100", "50", Band{A, B}},
           {"another character while measuring", [](MeasureForm& t) { t.fake_.TypeChar(U'7'); },
            Measuring, kEndInstruction, "100", "50", Band{A, B}},
           {"Enter while measuring: the band goes, the distances stay",
            [](MeasureForm& t) { t.Enter(); },
            Idle,
            "",
            "100",
            "50",
            {}},
           {"tick in Idle after a measurement",
            [](MeasureForm& t) {
              t.MoveTo(C);
              t.Tick();
            },
            Idle,
            "",
            "100",
            "50",
            {}},
           {"BottomRight clicked in Idle: again from the stored start point",
            [](MeasureForm& t) { t.Click(*t.form_->BottomRight, C); }, Measuring, kEndInstruction,
            "100", "50", Band{A, A}},
           {"tick, pointer moved", [](MeasureForm& t) { t.Tick(); }, Measuring, kEndInstruction,
            "290", "180", Band{A, C}},
           {"line feed while measuring ends it too",
            [](MeasureForm& t) { t.LineFeed(); },
            Idle,
            "",
            "290",
            "180",
            {}},
           {"TopLeft clicked in Idle empties the distances",
            [](MeasureForm& t) { t.Click(*t.form_->TopLeft, D); },
            AwaitingStart,
            kStartInstruction,
            "",
            "",
            {}},
           {"line feed while awaiting keeps the stored start point",
            [](MeasureForm& t) { t.LineFeed(); }, Measuring, kEndInstruction, "", "", Band{A, A}},
           {"tick, pointer moved", [](MeasureForm& t) { t.Tick(); }, Measuring, kEndInstruction,
            "30", "680", Band{A, D}},
           {"BottomRight clicked while measuring: the band starts anew",
            [](MeasureForm& t) { t.Click(*t.form_->BottomRight, B); }, Measuring, kEndInstruction,
            "30", "680", Band{A, A}},
           {"tick, pointer moved", [](MeasureForm& t) { t.Tick(); }, Measuring, kEndInstruction,
            "100", "50", Band{A, B}},
           {"TopLeft clicked while measuring ends the measurement",
            [](MeasureForm& t) { t.Click(*t.form_->TopLeft, C); },
            AwaitingStart,
            kStartInstruction,
            "",
            "",
            {}},
           {"ticks while awaiting draw nothing",
            [](MeasureForm& t) { t.Tick(100); },
            AwaitingStart,
            kStartInstruction,
            "",
            "",
            {}},
           {"Enter while awaiting: the new start point", [](MeasureForm& t) { t.Enter(); },
            Measuring, kEndInstruction, "", "", Band{C, C}},
           {"tick, pointer above and left of the start",
            [](MeasureForm& t) {
              t.MoveTo(A);
              t.Tick();
            },
            Measuring, kEndInstruction, "290", "180", Band{C, A}},
           {"Enter ends it", [](MeasureForm& t) { t.Enter(); }, Idle, "", "290", "180", {}},
       });
}

TEST_F(MeasureForm, BottomRightBeforeAnyStartPointMeasuresFromTheTopLeftCorner) {
  Walk(*this,
       {
           {"BottomRight clicked first", [](MeasureForm& t) { t.Click(*t.form_->BottomRight, C); },
            Measuring, kEndInstruction, "", "", Band{{0, 0}, {0, 0}}},
           {"tick, pointer moved", [](MeasureForm& t) { t.Tick(); }, Measuring, kEndInstruction,
            "300", "200", Band{{0, 0}, C}},
           {"Enter", [](MeasureForm& t) { t.Enter(); }, Idle, "", "300", "200", {}},
       });
}

TEST_F(MeasureForm, TheBandFollowsThePointerWhileAnotherWindowIsActive) {
  const platform::WindowId other =
      fake_.Desk().AddWindow({.rect = {600, 500, 900, 700}, .caption = "Editor"});
  Click(*form_->TopLeft, A);
  Enter();
  fake_.Activate(other);
  Walk(*this, {
                  {"tick while inactive",
                   [](MeasureForm& t) {
                     t.MoveTo(B);
                     t.Tick();
                   },
                   Measuring, kEndInstruction, "100", "50", Band{A, B}},
                  {"Enter typed into the other window", [](MeasureForm& t) { t.Enter(); },
                   Measuring, kEndInstruction, "100", "50", Band{A, B}},
                  {"Enter once the form is active again",
                   [](MeasureForm& t) {
                     t.fake_.Activate(t.FormWindow());
                     t.Enter();
                   },
                   Idle,
                   "",
                   "100",
                   "50",
                   {}},
              });
}

}  // namespace
}  // namespace measure_test
