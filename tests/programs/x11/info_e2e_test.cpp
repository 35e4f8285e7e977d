// The Info dialog of both programs on Xvfb with openbox, opened from the window menu as a
// person opens it: borderless, 564 x 467, centred, with the program's name, year line and
// icon; OK, the strip's menu, another program's window and the web link close it; the strip
// drags it, and the next opening centres it again.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_e2e.h"
#include "screen_diff.h"

namespace programs_e2e {
namespace {

using kest::xtest::ChildProcess;
using kest::xtest::Eventually;
using kest::xtest::RunTool;
using kest::xtest::WindowManager;
using kest::xtest::XServer;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kDialogW = 564, kDialogH = 467;
const gfx::Rect kCentred = gfx::Rect::FromSize(kScreenW / 2 - kDialogW / 2,
                                               kScreenH / 2 - kDialogH / 2, kDialogW, kDialogH);

struct Program {
  const char* path;
  const char* name;  // the main form's caption and the name the dialog shows
};

gfx::Image Render(const std::string& text, const std::string& file) {
  const auto r = RunTool({KEST_LABEL_RENDER, text, file, "Times New Roman", "-19", "FFFFFF"});
  if (r.status != 0) throw std::runtime_error("label_render failed for " + text);
  return screen_check::LoadCapture(file).image;
}

// The 32 x 32 icon a window carries (_NET_WM_ICON), as 0xAARRGGBB values.
std::vector<unsigned long> WindowIcon(unsigned long window) {
  const std::string text =
      RunTool({"xprop", "-id", std::to_string(window), "-notype", "32c", "_NET_WM_ICON"}).out;
  std::vector<unsigned long> values;
  std::size_t eq = text.find('=');
  if (eq == std::string::npos) return values;
  std::istringstream in(text.substr(eq + 1));
  std::string item;
  while (std::getline(in, item, ',')) values.push_back(std::stoul(item));
  return values;
}

bool Mapped(unsigned long window) {
  return kest::xtest::Xprop(window, "WM_STATE").find("Normal") != std::string::npos;
}

class InfoOnX11 : public testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    // A stand-in opener that writes down what it was handed, found before the real one.
    bin_ = dir_ + "bin";
    std::filesystem::create_directories(bin_);
    {
      std::ofstream opener(bin_ + "/xdg-open");
      opener << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << dir_ + "opened.txt"
             << "'\n";
    }
    std::filesystem::permissions(bin_ + "/xdg-open", std::filesystem::perms::owner_all);
    const char* path = getenv("PATH");
    setenv("PATH", (bin_ + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
  }

  // The form has the focus when `wm` says so: a window manager gives it when asked.
  unsigned long OpenInfo(unsigned long form, WindowManager wm = WindowManager::kOpenbox) {
    if (wm != WindowManager::kNone) {
      RunTool({"xdotool", "windowactivate", "--sync", std::to_string(form)});
    }
    EXPECT_NE(PopupOpenedBy([&] { user_.Keys({"shift+F10"}); }), 0u)
        << "the window menu did not open";
    user_.Keys({"i"});
    const unsigned long dialog = WaitForWindow("Info");
    // The growing show and the first paint.
    EXPECT_TRUE(dialog != 0 && WaitInfoRunning(dialog)) << "the Info dialog did not come up";
    return dialog;
  }
  bool GoneSoon(unsigned long dialog) {
    return Eventually([&] { return !Mapped(dialog); }, 5000ms);
  }
  std::string Opened() {
    std::ifstream in(dir_ + "opened.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // The stand-in opener fails as xdg-open does when no program is set for the address.
  void OpenerFails() {
    std::ofstream(bin_ + "/xdg-open")
        << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << dir_ + "opened.txt"
        << "'\nexit 3\n";
  }

  ScratchDir dir_;
  std::string bin_;
  User user_;
};

TEST_P(InfoOnX11, OpensForTheProgramAndClosesOnEveryPath) {
  const Program& program = GetParam();
  XServer server(WindowManager::kOpenbox, kScreenW, kScreenH);
  ChildProcess other({KEST_TESTWIN, "--caption", "Anderes", "--x", "0", "--y", "0"});
  ASSERT_TRUE(other.WaitFor("ready", 10000ms));
  ChildProcess app({program.path});
  const unsigned long form = WaitForWindow(program.name);
  ASSERT_NE(form, 0u) << program.name << " did not come up";
  ASSERT_TRUE(WaitSettled(form));

  // Borderless, its size, centred, above the stay-on-top main form, with the program's icon.
  unsigned long dialog = OpenInfo(form);
  ASSERT_NE(dialog, 0u) << "the Info dialog did not open";
  EXPECT_EQ(ClientRect(dialog), kCentred);
  EXPECT_EQ(OuterRect(dialog), kCentred);
  EXPECT_NE(kest::xtest::Xprop(dialog, "WM_TRANSIENT_FOR").find("window id"), std::string::npos);
  const std::vector<unsigned long> icon = WindowIcon(dialog);
  ASSERT_EQ(icon.size(), 2u + 32 * 32);
  EXPECT_EQ(icon, WindowIcon(form));
  const gfx::Image shot = CaptureScreen(dir_ + "info-open.bmp");
  const gfx::Point origin{kCentred.left, kCentred.top};
  // The name and the year line, as the text engine draws them in the dialog's face.
  for (const auto& [text, y] : {std::pair<std::string, int>{program.name, 326},
                                std::pair<std::string, int>{"2002 entwickelt von Tavenor", 360}}) {
    const gfx::Image rendered = Render(text, dir_ + "render.bmp");
    const screen_check::Verdict v = screen_check::TextCoreFound(
        shot, {origin.x + 66 - 4, origin.y + y - 4}, rendered, 0xFFFFFF);
    EXPECT_TRUE(v.ok) << text << ": " << v.detail;
  }
  // The program's icon at ApIcon: every pixel of it but black, since the window property
  // gives the icon's transparent pixels as black, and there the dialog's gradients show.
  int opaque = 0, matching = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const unsigned long argb = icon[2 + y * 32 + x];
      if ((argb >> 24) != 0xFF || (argb & 0xFFFFFF) == 0) continue;
      ++opaque;
      const gfx::Color want =
          static_cast<gfx::Color>(((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF));
      matching += (shot.Pixel(origin.x + 18 + x, origin.y + 322 + y) & 0xFFFFFF) == want;
    }
  }
  EXPECT_GT(opaque, 100);
  EXPECT_EQ(matching, opaque);

  // OK closes it.
  user_.ClickAt({origin.x + 217 + 64, origin.y + 400 + 24});
  EXPECT_TRUE(GoneSoon(dialog)) << "OK did not close the dialog";

  // Dragged by the strip it moves; the next opening centres it again.
  dialog = OpenInfo(form);
  user_.MoveTo({origin.x + 300, origin.y + 12});
  user_.Press();
  for (int step = 1; step <= 5; ++step) {
    user_.MoveTo({origin.x + 300 + 20 * step, origin.y + 12 + 10 * step});
    // The dialog follows the pointer before it moves on.
    EXPECT_TRUE(kest::xtest::WaitRectWhere(dialog, false,
                                           [&](const XRect& r) {
                                             return r.left == kCentred.left + 20 * step &&
                                                    r.top == kCentred.top + 10 * step;
                                           }))
        << "the dialog did not follow step " << step << " of the drag";
  }
  user_.Release();
  EXPECT_TRUE(Eventually([&] { return ClientRect(dialog).left > kCentred.left + 50; }, 3000ms))
      << "the strip did not drag the dialog";
  const gfx::Rect moved = ClientRect(dialog);
  EXPECT_GT(moved.top, kCentred.top + 20);
  user_.ClickAt({moved.left + 217 + 64, moved.top + 400 + 24});
  ASSERT_TRUE(GoneSoon(dialog));
  dialog = OpenInfo(form);
  EXPECT_EQ(ClientRect(dialog), kCentred);

  // Another program's window taking the activation closes it.
  user_.ClickAt({100, 100});
  EXPECT_TRUE(GoneSoon(dialog)) << "activating another program did not close the dialog";

  // The strip's menu: a right click opens it, its one entry closes.
  dialog = OpenInfo(form);
  user_.MoveTo({origin.x + 300, origin.y + 12});
  bool clicked = false;
  EXPECT_NE(PopupOpenedBy([&] {
              clicked = kest::xtest::Xdotool({"click", "3"});
            }),
            0u)
      << "the strip's menu did not open";
  ASSERT_TRUE(clicked);
  // The menu lies to the lower right of the pointer, in the menu colour, over the strip.
  auto menu_shown = [&](const gfx::Image& with_menu) {
    return (with_menu.Pixel(origin.x + 310, origin.y + 20) & 0xFFFFFF) !=
           (shot.Pixel(origin.x + 310, origin.y + 20) & 0xFFFFFF);
  };
  EXPECT_TRUE(menu_shown(CaptureWhen(dir_ + "info-menu.bmp", menu_shown)));
  user_.ClickAt({origin.x + 320, origin.y + 22});
  EXPECT_TRUE(GoneSoon(dialog)) << "\"Schließen\" did not close the dialog";

  // The web link hands the full address to the opener and closes the dialog.
  dialog = OpenInfo(form);
  user_.ClickAt({origin.x + 388 + 150, origin.y + 442 + 8});
  EXPECT_TRUE(GoneSoon(dialog)) << "the web link did not close the dialog";
  EXPECT_TRUE(Eventually([&] { return !Opened().empty(); }, 3000ms));
  EXPECT_EQ(Opened(), std::string(KEST_MAKER_WEB_ADDRESS) + "\n");

  // The program still answers: its window is there and the dialog opens again.
  dialog = OpenInfo(form);
  EXPECT_NE(dialog, 0u);
}

// An opener that fails: the dialog closes as always, then a box over the main form names the
// address; Enter ends it and the program goes on.
TEST_P(InfoOnX11, AFailingOpenerIsToldInABoxOverTheMainForm) {
  const Program& program = GetParam();
  OpenerFails();
  XServer server(WindowManager::kOpenbox, kScreenW, kScreenH);
  ChildProcess app({program.path});
  const unsigned long form = WaitForWindow(program.name);
  ASSERT_NE(form, 0u) << program.name << " did not come up";
  ASSERT_TRUE(WaitSettled(form));
  unsigned long dialog = OpenInfo(form);
  ASSERT_NE(dialog, 0u);
  user_.ClickAt({kCentred.left + 388 + 150, kCentred.top + 442 + 8});
  EXPECT_TRUE(GoneSoon(dialog)) << "the web link did not close the dialog";
  const std::string address(KEST_MAKER_WEB_ADDRESS);
  EXPECT_EQ(Opened(), address + "\n");

  // The box carries the program's name, as its main form does, and stands for that form.
  unsigned long box = 0;
  EXPECT_TRUE(Eventually(
      [&] {
        const auto r = RunTool({"xdotool", "search", "--onlyvisible", "--name",
                                "^" + std::string(program.name) + "$"});
        std::istringstream in(r.out);
        for (unsigned long id = 0; in >> id;) {
          if (id != form) box = id;
        }
        return box != 0;
      },
      5000ms))
      << "no message box came up";
  ASSERT_NE(box, 0u);
  std::ostringstream form_hex;
  form_hex << "0x" << std::hex << form;
  EXPECT_NE(kest::xtest::Xprop(box, "WM_TRANSIENT_FOR").find(form_hex.str()), std::string::npos)
      << kest::xtest::Xprop(box, "WM_TRANSIENT_FOR");
  ASSERT_TRUE(WaitSettled(box));
  const gfx::Rect client = ClientRect(box);
  const auto r = RunTool(
      {KEST_LABEL_RENDER, "Die Adresse \u201E" + address + "\u201C", dir_ + "render-box.bmp"});
  ASSERT_EQ(r.status, 0);
  const gfx::Image rendered = screen_check::LoadCapture(dir_ + "render-box.bmp").image;
  screen_check::Verdict v;
  CaptureWhen(dir_ + "box.bmp", [&](const gfx::Image& shot) {
    v = screen_check::TextCoreFound(shot, {client.left + 16 - 4, client.top + 16 - 4}, rendered,
                                    gfx::kBlack);
    return v.ok;
  });
  EXPECT_TRUE(v.ok) << v.detail << " (captures in " << dir_ << ")";

  RunTool({"xdotool", "windowactivate", "--sync", std::to_string(box)});
  user_.Keys({"Return"});
  EXPECT_TRUE(Eventually([&] { return !Mapped(box); }, 5000ms)) << "Enter did not end the box";
  dialog = OpenInfo(form);
  EXPECT_NE(dialog, 0u) << "the program no longer answers";
}

// Another client destroys the open dialog's window (as `xdotool windowclose` does): the
// dialog ends as its own close ends it, and the program goes on as before: its main form
// takes input, Info opens again in a new window and closes, and the main form's close ends
// the program.
TEST_P(InfoOnX11, ADialogDestroyedByAnotherClientEndsAndOpensAgain) {
  const Program& program = GetParam();
  XServer server(WindowManager::kOpenbox, kScreenW, kScreenH);
  ChildProcess app({program.path});
  const unsigned long form = WaitForWindow(program.name);
  ASSERT_NE(form, 0u) << program.name << " did not come up";
  ASSERT_TRUE(WaitSettled(form));
  const unsigned long destroyed = OpenInfo(form);
  ASSERT_NE(destroyed, 0u);
  ASSERT_EQ(RunTool({"xdotool", "windowclose", std::to_string(destroyed)}).status, 0);

  const unsigned long dialog = OpenInfo(form);
  ASSERT_NE(dialog, 0u) << "Info did not open again after its window was destroyed";
  EXPECT_NE(dialog, destroyed);
  EXPECT_EQ(ClientRect(dialog), kCentred);
  user_.ClickAt({kCentred.left + 217 + 64, kCentred.top + 400 + 24});
  EXPECT_TRUE(GoneSoon(dialog)) << "OK did not close the dialog opened again";

  RunTool({"xdotool", "windowactivate", "--sync", std::to_string(form)});
  user_.Keys({"alt+F4"});
  const auto status = app.Wait(5000ms);
  ASSERT_TRUE(status.has_value()) << program.name << " did not end on Alt+F4";
  EXPECT_EQ(*status, 0);
}

// Without a window manager nothing moves the focus but the clients: the dialog took it when
// it was shown, and loses it to a program that takes it on a click (testwin's main window),
// not to the pointer passing over that program.
TEST_P(InfoOnX11, WithoutAWindowManagerAnotherClientTakingTheFocusClosesIt) {
  const Program& program = GetParam();
  XServer server(WindowManager::kNone, kScreenW, kScreenH);
  ChildProcess other(
      {KEST_TESTWIN, "--caption", "Anderes", "--x", "0", "--y", "0", "--focus-on-click", "1"});
  ASSERT_TRUE(other.WaitFor("ready", 10000ms));
  ChildProcess app({program.path});
  const unsigned long form = WaitForWindow(program.name);
  ASSERT_NE(form, 0u) << program.name << " did not come up";
  ASSERT_TRUE(kest::xtest::WaitViewable(form));
  user_.MoveTo(CentreOf(ClientRect(form)));
  const unsigned long dialog = OpenInfo(form, WindowManager::kNone);
  ASSERT_NE(dialog, 0u) << "the Info dialog did not open";

  user_.MoveTo({100, 100});
  EXPECT_FALSE(kest::xtest::WaitHidden(dialog, 500ms)) << "the pointer alone closed the dialog";
  user_.ClickAt({100, 100});
  ASSERT_TRUE(other.WaitFor("focused main", 3000ms));
  EXPECT_TRUE(kest::xtest::WaitHidden(dialog))
      << "another program taking the focus did not close the dialog";
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, InfoOnX11,
                         testing::Values(Program{KEST_BRENNIK, "Kalvoro"},
                                         Program{KEST_MEASURE, "Trelquist"}),
                         [](const testing::TestParamInfo<Program>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace programs_e2e
