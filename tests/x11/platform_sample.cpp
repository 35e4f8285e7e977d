// platform_sample: a window made through the platform interface alone, for the end-to-end
// tests of the native backend. It prints what the backend reports, one line per event:
//   ready 0xID | syscmd 0xCMD | menu X Y | close | activate 0|1 | char N | key VK SHIFT |
//   down B X Y SHIFT | up B X Y SHIFT | moved X Y
// and answers commands on stdin:
//   ping -> pong | entries -> "entry 0xCMD ENABLED TEXT"... "end" | grey-close | enable 0|1 |
//   client -> "client L T R B" | frame -> "frame L T R B" | hide | show | quit
//
//   platform_sample [--style dialog|single|none] [--on-top] [--grow] [--color RRGGBB]
//                   [--x X --y Y --w W --h H] [--caption TEXT]
//
// --color is in our 0xBBGGRR order, as the toolkit paints (0000FF is red).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "gfx/image.h"
#include "platform/platform.h"

namespace {

void Print(const char* fmt, auto... args) {
  std::printf(fmt, args...);
  std::fflush(stdout);
}

class Sample : public platform::WindowListener {
 public:
  platform::NativeWindow* window = nullptr;
  gfx::Image buffer;
  bool quit = false;

  void OnExpose(const platform::Rect& r) override {
    if (window) window->Present(buffer, r);
  }
  void OnMouseDown(platform::MouseButton b, platform::ShiftState s, platform::Point p) override {
    Print("down %d %d %d 0x%X\n", static_cast<int>(b), p.x, p.y, s);
  }
  void OnMouseMove(platform::ShiftState, platform::Point) override {}
  void OnMouseUp(platform::MouseButton b, platform::ShiftState s, platform::Point p) override {
    Print("up %d %d %d 0x%X\n", static_cast<int>(b), p.x, p.y, s);
  }
  void OnMouseLeave() override {}
  void OnKeyDown(int key, platform::ShiftState s) override { Print("key %d 0x%X\n", key, s); }
  void OnChar(char32_t c) override { Print("char %u\n", static_cast<unsigned>(c)); }
  void OnSysCommand(unsigned command) override {
    Print("syscmd 0x%X\n", command);
    // As the toolkit's forms do: the system's handling first.
    window->DefaultSysCommand(command);
  }
  void OnCloseRequest() override {
    Print("close\n");
    quit = true;
  }
  void OnMoved(platform::Point client) override { Print("moved %d %d\n", client.x, client.y); }
  void OnActivate(bool active) override { Print("activate %d\n", active ? 1 : 0); }
  void OnWindowMenuRequest(platform::Point screen) override {
    Print("menu %d %d\n", screen.x, screen.y);
  }
};

void Command(Sample& s, const std::string& cmd) {
  platform::NativeWindow& w = *s.window;
  if (cmd == "ping") {
    Print("pong\n");
  } else if (cmd == "entries") {
    for (const platform::MenuEntry& e : w.MenuEntries()) {
      Print("entry 0x%X %d %s\n", e.command, e.enabled ? 1 : 0, e.text.c_str());
    }
    Print("end\n");
  } else if (cmd == "grey-close") {
    w.EnableMenuItem(platform::syscmd::kClose, false);
    Print("greyed\n");
  } else if (cmd == "enable 0" || cmd == "enable 1") {
    w.SetEnabled(cmd.back() == '1');
    Print("enabled %c\n", cmd.back());
  } else if (cmd == "client" || cmd == "frame") {
    platform::Rect r = cmd == "client" ? w.ClientRect() : w.FrameExtents();
    Print("%s %d %d %d %d\n", cmd.c_str(), r.left, r.top, r.right, r.bottom);
  } else if (cmd == "hide") {
    w.Hide();
    Print("hidden\n");
  } else if (cmd == "show") {
    w.Show(platform::ShowAnimation::kNone, s.buffer);
    Print("shown\n");
  } else if (cmd == "quit") {
    s.quit = true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::WindowStyle style;
  std::string caption = "platform sample";
  int x = 200, y = 150, w = 160, h = 120;
  gfx::Color color = 0xC0C0C0;
  bool grow = false;
  for (int i = 1; i < argc; ++i) {
    std::string opt = argv[i];
    const char* val = i + 1 < argc ? argv[i + 1] : "";
    if (opt == "--on-top") {
      style.stay_on_top = true;
      continue;
    }
    if (opt == "--grow") {
      grow = true;
      continue;
    }
    ++i;
    if (opt == "--style") {
      std::string v = val;
      style.frame = v == "dialog" ? platform::FrameStyle::kDialog
                    : v == "none" ? platform::FrameStyle::kNone
                                  : platform::FrameStyle::kSingle;
    } else if (opt == "--color") {
      color = static_cast<gfx::Color>(std::strtoul(val, nullptr, 16));
    } else if (opt == "--caption") {
      caption = val;
    } else if (opt == "--x") {
      x = std::atoi(val);
    } else if (opt == "--y") {
      y = std::atoi(val);
    } else if (opt == "--w") {
      w = std::atoi(val);
    } else if (opt == "--h") {
      h = std::atoi(val);
    }
  }

  std::unique_ptr<platform::Platform> plat;
  try {
    plat = platform::CreateNativePlatform();
  } catch (const platform::PlatformError& e) {
    std::fprintf(stderr, "platform_sample: %s\n", e.what());
    return 2;
  }
  Sample sample;
  sample.buffer = gfx::Image(w, h);
  sample.buffer.Fill(color);
  auto window = plat->CreateNativeWindow(style, &sample);
  sample.window = window.get();
  window->SetCaption(caption);
  window->SetTaskbarTitle(caption);
  window->AppendMenuItem(0xF200, "&Info");
  window->SetClientRect(platform::Rect::FromSize(x, y, w, h));
  window->Show(grow ? platform::ShowAnimation::kGrowFromCentre : platform::ShowAnimation::kNone,
               sample.buffer);
  window->Present(sample.buffer, sample.buffer.Bounds());
  Print("ready 0x%lX\n", static_cast<unsigned long>(window->Id()));

  // Commands are read from a timer, so the sample needs nothing but the platform's loop.
  fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
  std::string line;
  platform::EventLoop& loop = plat->Loop();
  loop.StartTimer(10, [&] {
    char buf[256];
    ssize_t n;
    while ((n = read(0, buf, sizeof buf)) > 0) line.append(buf, static_cast<std::size_t>(n));
    if (n == 0) sample.quit = true;  // stdin closed: the test is gone
    std::size_t nl;
    while ((nl = line.find('\n')) != std::string::npos) {
      std::string cmd = line.substr(0, nl);
      line.erase(0, nl + 1);
      Command(sample, cmd);
    }
  });
  while (!sample.quit) loop.WaitAndDispatch();
  return 0;
}
