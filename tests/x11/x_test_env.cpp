#include "x_test_env.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <utility>

extern char** environ;

namespace kest::xtest {
namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point end) {
  return static_cast<int>(waits::Left(end).count());
}

pid_t Spawn(const std::vector<std::string>& argv, int in_fd, int out_fd, int null_stderr) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in_fd >= 0) posix_spawn_file_actions_adddup2(&actions, in_fd, 0);
  if (out_fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  if (null_stderr) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
  return pid;
}

bool WaitExit(pid_t pid, std::chrono::milliseconds timeout, int* status) {
  auto end = Clock::now() + timeout;
  for (;;) {
    int st = 0;
    pid_t r = waitpid(pid, &st, WNOHANG);
    if (r == pid) {
      *status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      return true;
    }
    if (r < 0 || Clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  if (!WaitExit(pid, 2000ms, &status)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
  int to_child[2], from_child[2];
  if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  pid_ = Spawn(argv, to_child[0], from_child[1], 0);
  close(to_child[0]);
  close(from_child[1]);
  in_ = to_child[1];
  out_ = from_child[0];
}

ChildProcess::~ChildProcess() {
  if (in_ >= 0) close(in_);
  if (!reaped_) Stop(pid_);
  if (out_ >= 0) close(out_);
}

void ChildProcess::WriteLine(const std::string& line) {
  std::string data = line + "\n";
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = write(in_, p, left);
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  auto end = Clock::now() + timeout;
  for (;;) {
    std::size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    pollfd fd{out_, POLLIN, 0};
    int r = poll(&fd, 1, MsLeft(end));
    if (r <= 0) return std::nullopt;
    char buf[512];
    ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) return std::nullopt;
    buffer_.append(buf, static_cast<std::size_t>(n));
  }
}

std::optional<std::string> ChildProcess::WaitFor(const std::string& prefix,
                                                 std::chrono::milliseconds timeout,
                                                 std::vector<std::string>* skipped) {
  auto end = Clock::now() + timeout;
  for (;;) {
    auto line = ReadLine(std::chrono::milliseconds(MsLeft(end)));
    if (!line) return std::nullopt;
    if (line->rfind(prefix, 0) == 0) return line;
    if (skipped) skipped->push_back(*line);
  }
}

std::vector<std::string> ChildProcess::Drain(std::chrono::milliseconds quiet) {
  std::vector<std::string> lines;
  auto end = Clock::now() + quiet;
  while (auto line = ReadLine(std::chrono::milliseconds(MsLeft(end)))) lines.push_back(*line);
  return lines;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  int status = 0;
  if (!WaitExit(pid_, timeout, &status)) return std::nullopt;
  reaped_ = true;
  return status;
}

void ChildProcess::Kill(int signal) {
  kill(pid_, signal);
}

RunResult RunTool(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  RunResult result;
  pid_t pid = -1;
  try {
    pid = Spawn(argv, -1, out[1], 1);
  } catch (const std::exception&) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  close(out[1]);
  auto end = Clock::now() + timeout;
  for (;;) {
    pollfd fd{out[0], POLLIN, 0};
    if (poll(&fd, 1, MsLeft(end)) <= 0) break;
    char buf[4096];
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    result.out.append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int status = -1;
  if (!WaitExit(pid, std::chrono::milliseconds(MsLeft(end) + 100), &status)) {
    Stop(pid);
    status = -1;
  }
  result.status = status;
  return result;
}

namespace {

// Starts an X server that writes the display number it picked to the descriptor named by the
// "{fd}" in `argv` once it accepts clients; its pid and ":number", or throws.
std::pair<pid_t, std::string> StartServer(std::vector<std::string> argv) {
  int fds[2];
  if (pipe2(fds, 0) != 0) throw std::runtime_error("pipe failed");
  for (std::string& a : argv) {
    if (a == "{fd}") a = std::to_string(fds[1]);
  }
  const pid_t pid = Spawn(argv, -1, -1, 1);
  close(fds[1]);
  std::string number;
  auto end = Clock::now() + 10s;
  while (number.find('\n') == std::string::npos) {
    pollfd fd{fds[0], POLLIN, 0};
    if (poll(&fd, 1, MsLeft(end)) <= 0) break;
    char buf[32];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    Stop(pid);
    throw std::runtime_error(argv[0] + " did not start");
  }
  return {pid, ":" + number.substr(0, number.find('\n'))};
}

std::vector<std::string> XvfbArgs(int width, int height) {
  return {"Xvfb",      "-displayfd", "{fd}",
          "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
          "-nolisten", "tcp",        "-noreset"};
}

}  // namespace

XServer::XServer(WindowManager wm, int width, int height,
                 const std::vector<std::string>& server_args) {
  std::vector<std::string> argv = XvfbArgs(width, height);
  argv.insert(argv.end(), server_args.begin(), server_args.end());
  std::tie(server_, display_) = StartServer(argv);
  Begin(wm);
}

XServer::XServer(WindowManager wm, XineramaHeads heads) {
  // Xephyr shows its screens as windows on a host display: an Xvfb just large enough.
  std::tie(host_, host_display_) = StartServer(XvfbArgs(heads.count * heads.width, heads.height));
  setenv("DISPLAY", host_display_.c_str(), 1);
  std::vector<std::string> argv = {"Xephyr", "-displayfd", "{fd}", "+xinerama"};
  const std::string screen = std::to_string(heads.width) + "x" + std::to_string(heads.height);
  for (int i = 0; i < heads.count; ++i) argv.insert(argv.end(), {"-screen", screen});
  argv.insert(argv.end(), {"-nolisten", "tcp", "-noreset"});
  try {
    std::tie(server_, display_) = StartServer(argv);
  } catch (...) {
    Stop(host_);
    throw;
  }
  Begin(wm);
}

void XServer::Begin(WindowManager wm) {
  setenv("DISPLAY", display_.c_str(), 1);
  if (wm == WindowManager::kNone) return;

  // openbox runs its --startup command once it has taken over the screen and manages
  // windows; the supporting-WM property alone comes earlier, and windows mapped in between
  // may never be managed.
  char dir[] = "/tmp/kest_openbox_XXXXXX";
  if (!mkdtemp(dir)) {
    Stop(server_);
    Stop(host_);
    throw std::runtime_error("mkdtemp failed");
  }
  std::string ready_file = std::string(dir) + "/ready";
  wm_ = Spawn({"openbox", "--sm-disable", "--startup", "touch " + ready_file}, -1, -1, 1);
  bool ready = Eventually([&] { return access(ready_file.c_str(), F_OK) == 0; }, 10s);
  unlink(ready_file.c_str());
  rmdir(dir);
  if (!ready) {
    Stop(wm_);
    Stop(server_);
    Stop(host_);
    throw std::runtime_error("openbox did not start");
  }
}

XServer::~XServer() {
  Stop(wm_);
  Stop(server_);
  Stop(host_);
}

WestonSession::WestonSession() {
  char dir[] = "/tmp/kest_weston_XXXXXX";  // mkdtemp makes it private, as weston wants
  if (!mkdtemp(dir)) throw std::runtime_error("mkdtemp failed");
  dir_ = dir;
  const std::string log = dir_ + "/weston.log";
  try {
    weston_ = Spawn({"env", "XDG_RUNTIME_DIR=" + dir_, "weston", "--backend=headless-backend.so",
                     "--xwayland", "--no-config", "--socket=wayland-kest", "--log=" + log},
                    -1, -1, 1);
  } catch (const std::exception&) {
    rmdir(dir);
    throw;
  }
  // weston takes the first free X display itself and names it in its log.
  const std::string said = "xserver listening on display ";
  int status = 0;
  Eventually(
      [&] {
        if (WaitExit(weston_, 0ms, &status)) {
          weston_ = -1;  // reaped
          return true;
        }
        std::ifstream in(log);
        std::string line;
        while (std::getline(in, line)) {
          const std::size_t at = line.find(said);
          if (at != std::string::npos) display_ = line.substr(at + said.size());
        }
        return !display_.empty();
      },
      10s);
  auto fail = [&](const std::string& why) {
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    End();
    throw std::runtime_error(why + "; its log: " + text);
  };
  if (display_.empty()) fail("weston started no X server");
  setenv("DISPLAY", display_.c_str(), 1);
  setenv("WAYLAND_DISPLAY", (dir_ + "/wayland-kest").c_str(), 1);
  // XWayland starts at the first client; one that got its answers has it running.
  if (RunTool({"xdpyinfo"}, 20s).status != 0) fail("XWayland did not answer on " + display_);
}

WestonSession::~WestonSession() {
  End();
}

void WestonSession::End() {
  // weston ends its X server with itself.
  Stop(weston_);
  weston_ = -1;
  if (dir_.empty()) return;
  std::filesystem::remove_all(dir_);
  dir_.clear();
}

std::string BinaryDir() {
  char buf[4096] = {};
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string path(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  return path.substr(0, path.rfind('/'));
}

std::optional<long> FieldAfter(const std::string& text, const std::string& key) {
  std::size_t at = text.find(key);
  if (at == std::string::npos) return std::nullopt;
  const char* p = text.c_str() + at + key.size();
  while (*p == ' ' || *p == ':' || *p == '\t') ++p;
  char* end = nullptr;
  long v = std::strtol(p, &end, 0);
  if (end == p) return std::nullopt;
  return v;
}

std::optional<unsigned long> FrameOf(unsigned long window) {
  unsigned long cur = window;
  for (int i = 0; i < 16; ++i) {
    RunResult r = RunTool({"xwininfo", "-children", "-id", std::to_string(cur)});
    std::size_t at = r.out.find("Parent window id:");
    if (r.status != 0 || at == std::string::npos) return std::nullopt;
    std::string line = r.out.substr(at, r.out.find('\n', at) - at);
    if (line.find("(the root window)") != std::string::npos) return cur;
    auto parent = FieldAfter(line, "Parent window id:");
    if (!parent || *parent == 0) return std::nullopt;
    cur = static_cast<unsigned long>(*parent);
  }
  return std::nullopt;
}

std::optional<XRect> XwininfoRect(unsigned long window, bool frame) {
  unsigned long id = window;
  if (frame) {
    auto f = FrameOf(window);
    if (!f) return std::nullopt;
    id = *f;
  }
  std::vector<std::string> argv = {"xwininfo"};
  if (frame) argv.push_back("-frame");
  argv.insert(argv.end(), {"-id", std::to_string(id)});
  RunResult r = RunTool(argv);
  if (r.status != 0) return std::nullopt;
  auto x = FieldAfter(r.out, "Absolute upper-left X:");
  auto y = FieldAfter(r.out, "Absolute upper-left Y:");
  auto w = FieldAfter(r.out, "Width:");
  auto h = FieldAfter(r.out, "Height:");
  auto b = FieldAfter(r.out, "Border width:");
  if (!x || !y || !w || !h || !b) return std::nullopt;
  // xwininfo gives the inside origin; the outer rectangle takes the border in.
  return XRect{*x - *b, *y - *b, *x + *w + *b, *y + *h + *b};
}

std::string Xprop(unsigned long window, const std::string& property) {
  return RunTool({"xprop", "-id", std::to_string(window), property}).out;
}

std::string ScreenPixel(int x, int y) {
  std::string crop = "1x1+" + std::to_string(x) + "+" + std::to_string(y);
  RunResult r = RunTool({"import", "-window", "root", "-crop", crop, "-depth", "8", "txt:-"});
  std::size_t hash = r.out.find('#', r.out.find('\n'));
  return hash == std::string::npos ? std::string() : r.out.substr(hash, 7);
}

bool Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunTool(argv).status == 0;
}

}  // namespace kest::xtest
