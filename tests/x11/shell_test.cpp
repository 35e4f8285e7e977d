// The shell service hands addresses to xdg-open as one argument, never through a shell.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/x11/x11_shell.h"

namespace platform::x11 {
namespace {

// A PATH holding only a stand-in xdg-open that writes its arguments, one per line.
class FakeXdgOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/kest_shell_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    log_ = dir_ + "/args";
    std::ofstream script(dir_ + "/xdg-open");
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << log_ << ".tmp\n"
           << "mv " << log_ << ".tmp " << log_ << "\n";
    script.close();
    chmod((dir_ + "/xdg-open").c_str(), 0755);
    if (const char* p = std::getenv("PATH")) old_path_ = p;
    setenv("PATH", (dir_ + ":/usr/bin:/bin").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    std::system(("rm -rf " + dir_).c_str());
  }
  std::string Logged() {
    for (int i = 0; i < 250; ++i) {
      std::ifstream in(log_);
      if (in) {
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "(nothing)";
  }
  // Replaces the stand-in by a script with the given body.
  void OpenerDoes(const std::string& body) {
    std::ofstream script(dir_ + "/xdg-open");
    script << "#!/bin/sh\n" << body << "\n";
    script.close();
    chmod((dir_ + "/xdg-open").c_str(), 0755);
  }
  static void ExpectNoChildLeft() {
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
  }
  std::string dir_, log_, old_path_;
};

TEST_F(FakeXdgOpen, TheAddressIsOneArgumentWithItsSpecialCharactersIntact) {
  X11Shell shell;
  const std::string address = "https://example.org/a b?x=1&y='2';$(touch /tmp/kest_pwned)`id`";
  ASSERT_TRUE(shell.Open(address));
  EXPECT_EQ(Logged(), address + "\n");
  EXPECT_NE(access("/tmp/kest_pwned", F_OK), 0);
}

TEST_F(FakeXdgOpen, OnlyMailAndWebAddressesAreHandedOn) {
  X11Shell shell;
  for (const char* refused :
       {"", "file:///etc/passwd", "javascript:alert(1)", "-h", "https://x\n--help", "mailto:"}) {
    EXPECT_FALSE(shell.Open(refused)) << refused;
  }
  EXPECT_EQ(access(log_.c_str(), F_OK), -1);  // nothing was started
  EXPECT_TRUE(shell.Open("mailto:someone@example.org"));
  EXPECT_EQ(Logged(), "mailto:someone@example.org\n");
}

TEST_F(FakeXdgOpen, FinishedChildrenAreReapedWithoutWaiting) {
  {
    X11Shell shell;
    ASSERT_TRUE(shell.Open("http://example.org/"));
    Logged();
    // Until the child has finished (looked at without reaping it): a loaded machine or a
    // sanitized build may take longer than any fixed pause.
    // No child at all (ECHILD) means it has finished and been reaped already.
    siginfo_t finished{};
    bool gone = false;
    for (int i = 0; i < 500 && finished.si_pid == 0 && !gone; ++i) {
      errno = 0;
      if (waitid(P_ALL, 0, &finished, WEXITED | WNOHANG | WNOWAIT) != 0) {
        ASSERT_EQ(errno, ECHILD);
        gone = true;
      } else if (finished.si_pid == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    ASSERT_TRUE(gone || finished.si_pid != 0) << "xdg-open did not finish";
    EXPECT_FALSE(shell.Open("refused"));  // each call reaps what has finished
    // No child of ours is left for anyone to wait for.
    ExpectNoChildLeft();
  }
}

// A mail program or browser may run for as long as the program does; the opener started for
// it must not stay behind as a zombie of ours until the next call.
TEST_F(FakeXdgOpen, AFinishedOpenerIsReapedWithoutAnotherCall) {
  X11Shell shell;
  ASSERT_TRUE(shell.Open("https://example.org/"));
  Logged();
  ExpectNoChildLeft();
}

TEST_F(FakeXdgOpen, AnOpenerThatCannotBeStartedIsReported) {
  chmod((dir_ + "/xdg-open").c_str(), 0644);  // found on the PATH, but not executable
  setenv("PATH", dir_.c_str(), 1);
  X11Shell shell;
  EXPECT_FALSE(shell.Open("https://example.org/"));
  std::ofstream(dir_ + "/xdg-open") << "not a program\n";
  chmod((dir_ + "/xdg-open").c_str(), 0755);  // executable, but the exec fails
  EXPECT_FALSE(shell.Open("https://example.org/"));
  ExpectNoChildLeft();
}

// What the opener tells within the deadline decides; a failure is the caller's to report.
TEST_F(FakeXdgOpen, AnOpenerThatFailsWithinTheDeadlineIsReported) {
  struct Case {
    const char* name;
    const char* body;
    bool opened;
  };
  const Case cases[] = {
      {.name = "exits 0", .body = "exit 0", .opened = true},
      {.name = "exits 3", .body = "exit 3", .opened = false},
      {.name = "exits 1 after a while", .body = "sleep 0.2; exit 1", .opened = false},
      {.name = "killed", .body = "kill -KILL $$", .opened = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenerDoes(c.body);
    X11Shell shell(std::chrono::milliseconds(5000));
    EXPECT_EQ(shell.Open("https://example.org/"), c.opened);
    ExpectNoChildLeft();
  }
}

// xdg-open may run as long as the browser it started: past the deadline it counts as
// started, the call returns without waiting for it, and its end leaves no zombie of ours.
// The opener ends only when told to after Open has returned, so a wait for its end would
// never return.
TEST_F(FakeXdgOpen, AnOpenerStillRunningAtTheDeadlineCountsAsStartedAndIsNotWaitedFor) {
  const std::string go = dir_ + "/go";
  OpenerDoes("while [ ! -e " + go + " ]; do sleep 0.02; done\necho done > " + log_ + ".tmp\nmv " +
             log_ + ".tmp " + log_ + "\nexit 3");
  X11Shell shell(std::chrono::milliseconds(100));
  EXPECT_TRUE(shell.Open("https://example.org/"));
  std::ofstream(go) << "go\n";
  EXPECT_EQ(Logged(), "done\n");
  ExpectNoChildLeft();
}

TEST(Shell, WithoutXdgOpenNothingStartsAndOpenSaysSo) {
  std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", "/nonexistent-kest", 1);
  X11Shell shell;
  EXPECT_FALSE(shell.Open("https://example.org/"));
  setenv("PATH", old.c_str(), 1);
}

}  // namespace
}  // namespace platform::x11
