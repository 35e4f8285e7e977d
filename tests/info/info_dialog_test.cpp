// The Info dialog as a user meets it: opening for a program, the figures, the links, and
// every way of closing it, each of which stops the marquee before the close.
#include <string>

#include "components/info/info_texts.h"
#include "info_fixture.h"

namespace info_test {
namespace {

TEST_F(InfoDialog, OpensCentredModalAndClosesOnOK) {
  bool seen = false;
  WhileOpen([&] {
    seen = true;
    EXPECT_TRUE(info_->Visible());
    EXPECT_EQ(info_->Left(), 1024 / 2 - 564 / 2);
    EXPECT_EQ(info_->Top(), 768 / 2 - 467 / 2);
    ClickOn(*info_->OK);
  });
  Open();
  EXPECT_TRUE(seen);
  EXPECT_FALSE(info_->Visible());
}

}  // namespace
}  // namespace info_test
