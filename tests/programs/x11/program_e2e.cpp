#include "program_e2e.h"

#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace programs_e2e {

using kest::xtest::Eventually;
using kest::xtest::RunTool;
using kest::xtest::Xdotool;

namespace {

std::string Num(int v) {
  return std::to_string(v);
}

}  // namespace

unsigned long WaitForWindow(const std::string& name, std::chrono::milliseconds timeout) {
  unsigned long id = 0;
  Eventually(
      [&] {
        const auto r = RunTool({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"});
        std::istringstream in(r.out);
        return static_cast<bool>(in >> id);
      },
      timeout);
  return id;
}

gfx::Rect ClientRect(unsigned long window) {
  const auto r = kest::xtest::XwininfoRect(window, false);
  if (!r) throw std::runtime_error("xwininfo found no window " + std::to_string(window));
  return ToRect(*r);
}

gfx::Rect OuterRect(unsigned long window) {
  const auto r = kest::xtest::XwininfoRect(window, true);
  if (!r) throw std::runtime_error("xwininfo found no window " + std::to_string(window));
  return ToRect(*r);
}

void User::MoveTo(gfx::Point p) {
  if (pointer_) {
    for (int i = 1; i < 4; ++i) {
      const int x = pointer_->x + (p.x - pointer_->x) * i / 4;
      const int y = pointer_->y + (p.y - pointer_->y) * i / 4;
      Xdotool({"mousemove", Num(x), Num(y)});
      std::this_thread::sleep_for(20ms);
    }
  }
  Xdotool({"mousemove", Num(p.x), Num(p.y)});
  pointer_ = p;
  std::this_thread::sleep_for(50ms);
}

void User::Press() {
  Xdotool({"mousedown", "1"});
}
void User::Release() {
  Xdotool({"mouseup", "1"});
}

void User::ClickAt(gfx::Point p) {
  MoveTo(p);
  Xdotool({"click", "1"});
  std::this_thread::sleep_for(100ms);
}

void User::Keys(const std::vector<std::string>& keys) {
  std::vector<std::string> args{"key", "--delay", "30"};
  args.insert(args.end(), keys.begin(), keys.end());
  Xdotool(args);
  std::this_thread::sleep_for(100ms);
}

void User::Type(const std::string& text) {
  Xdotool({"type", "--delay", "30", text});
  std::this_thread::sleep_for(100ms);
}

gfx::Image CaptureScreen(const std::string& file) {
  const auto r = RunTool({"import", "-window", "root", "-depth", "8", "BMP3:" + file});
  if (r.status != 0) throw std::runtime_error("import could not capture the screen");
  return screen_check::LoadCapture(file).image;
}

Rendered RenderLabel(const std::string& tool, const std::string& text, const std::string& file,
                     std::optional<int> height) {
  std::vector<std::string> argv{tool, text, file};
  if (height) argv.push_back(std::to_string(*height));
  const auto r = RunTool(argv);
  if (r.status != 0) throw std::runtime_error("label_render failed for " + text);
  return {screen_check::LoadCapture(file).image,
          static_cast<gfx::Color>(std::stoul(r.out, nullptr, 16))};
}

ScratchDir::ScratchDir() {
  std::string pattern = ::testing::TempDir() + "kest-e2e-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern + "/";
}

ScratchDir::~ScratchDir() {
  // KEST_E2E_KEEP keeps them after a pass too (for the screenshots in docs/).
  if (::testing::Test::HasFailure() || std::getenv("KEST_E2E_KEEP")) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

bool WaitSettled(unsigned long form, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  auto left = [&] { return kest::waits::Left(end); };
  return kest::xtest::WaitViewable(form, left()) && kest::xtest::WaitFrameExtents(form, left()) &&
         kest::xtest::ScreenArea().WaitSteady(100ms, left());
}

bool WaitInfoRunning(unsigned long dialog, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  auto left = [&] { return kest::waits::Left(end); };
  constexpr int kWidth = 564, kHeight = 467;
  if (!kest::xtest::WaitRectWhere(
          dialog, false,
          [](const XRect& r) { return r.right - r.left == kWidth && r.bottom - r.top == kHeight; },
          left())) {
    return false;
  }
  const gfx::Rect d = ClientRect(dialog);
  // Below the memory figures only the painting of the show changes, and it ends.
  kest::xtest::ScreenArea lower({d.left, d.top + 300, d.right, d.bottom});
  kest::xtest::ScreenArea strip({d.left + 34, d.top + 2, d.left + 563, d.top + 29});
  if (!lower.WaitSteady(100ms, left())) return false;
  // The show paints the strip once or twice; the marquee changes it at every look.
  for (int i = 0; i < 5; ++i) {
    if (!strip.WaitChanged(left())) return false;
  }
  return true;
}

std::map<std::string, unsigned long> TestwinWindows(kest::xtest::ChildProcess& testwin) {
  std::map<std::string, unsigned long> ids;
  testwin.WriteLine("status");
  for (;;) {
    const auto line = testwin.ReadLine();
    if (!line || *line == "end") break;
    std::istringstream in(*line);
    std::string word, name, id;
    if (in >> word >> name >> id && word == "window") ids[name] = std::stoul(id, nullptr, 16);
  }
  return ids;
}

}  // namespace programs_e2e
