#include "include_rules.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace layering {
namespace {

constexpr int kNoLayer = -1;
constexpr int kProgramLayer = 4;

std::string_view FirstPart(std::string_view path) {
  return path.substr(0, path.find('/'));
}

std::string_view SecondPart(std::string_view path) {
  const auto slash = path.find('/');
  if (slash == std::string_view::npos) return {};
  const auto rest = path.substr(slash + 1);
  const auto next = rest.find('/');
  // A file right in the folder has no second part.
  return next == std::string_view::npos ? std::string_view{} : rest.substr(0, next);
}

int LayerOf(std::string_view path) {
  const auto top = FirstPart(path);
  if (top == "gfx") return 0;
  if (top == "platform") return 1;
  if (top == "toolkit") return 2;
  if (top == "components") return 3;
  if (top == "brennik" || top == "measure") return kProgramLayer;
  return kNoLayer;
}

// The backend a path of platform/ belongs to, or empty for the interface and the shared parts.
std::string_view BackendOf(std::string_view path) {
  if (FirstPart(path) != "platform") return {};
  const auto second = SecondPart(path);
  if (second == "x11" || second == "win32" || second == "fake") return second;
  return {};
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The backend whose window system a system header belongs to, or empty for the C and C++
// libraries and the compiler's own headers (intrinsics), which any layer may use.
std::string_view BackendOfSystemHeader(std::string_view header) {
  const std::string h = Lower(header);
  static constexpr std::array<std::string_view, 16> kWindows = {
      "windows.h",  "windowsx.h", "shellapi.h",       "shlobj.h",
      "shlwapi.h",  "dwmapi.h",   "commctrl.h",       "commdlg.h",
      "mmsystem.h", "objbase.h",  "psapi.h",          "tlhelp32.h",
      "uxtheme.h",  "wtsapi32.h", "versionhelpers.h", "processthreadsapi.h"};
  if (std::find(kWindows.begin(), kWindows.end(), h) != kWindows.end()) return "win32";
  // winuser.h, wingdi.h, winbase.h, winnt.h, winreg.h, winsock2.h and the rest.
  if (StartsWith(h, "win") && h.find('/') == std::string::npos) return "win32";
  static constexpr std::array<std::string_view, 6> kXPrefixes = {
      "x11/", "xcb/", "freetype/", "fontconfig/", "ft2build.h", "sys/"};
  for (const auto prefix : kXPrefixes) {
    if (StartsWith(h, prefix)) return "x11";
  }
  // POSIX, which the Windows build does not have; the X11 backend is the POSIX one.
  static constexpr std::array<std::string_view, 12> kPosix = {
      "unistd.h",   "poll.h",   "fcntl.h",   "dlfcn.h", "pthread.h", "sched.h",
      "langinfo.h", "dirent.h", "termios.h", "pwd.h",   "spawn.h",   "semaphore.h"};
  if (std::find(kPosix.begin(), kPosix.end(), h) != kPosix.end()) return "x11";
  return {};
}

bool IsHeader(std::string_view file) {
  for (const std::string_view ext : {".h", ".hpp", ".h.in"}) {
    if (file.size() > ext.size() && file.substr(file.size() - ext.size()) == ext) return true;
  }
  return false;
}

std::string LayerName(std::string_view path) {
  const auto top = FirstPart(path);
  return std::string(top) + "/";
}

}  // namespace

bool IsChecked(std::string_view file) {
  if (LayerOf(file) == kNoLayer) return false;
  for (const std::string_view ext : {".h", ".hpp", ".cpp", ".cc", ".cpp.in", ".h.in"}) {
    if (file.size() > ext.size() && file.substr(file.size() - ext.size()) == ext) return true;
  }
  return false;
}

std::optional<std::string> CheckInclude(std::string_view file, std::string_view header,
                                        bool angled) {
  const int from = LayerOf(file);
  if (from == kNoLayer) return std::nullopt;
  const auto own_backend = BackendOf(file);
  if (angled) {
    const auto backend = BackendOfSystemHeader(header);
    if (!backend.empty() && backend != own_backend) {
      return "a window system's header outside platform/" + std::string(backend) + "/";
    }
    // Xlib's macros (None, Bool, Status...) would reach every includer of the header, the
    // tests among them: the backend's headers name its types through x11_ids.h instead.
    const std::string h = Lower(header);
    if (own_backend == "x11" && IsHeader(file) &&
        (StartsWith(h, "x11/") || StartsWith(h, "xcb/"))) {
      return "Xlib or libxcb in a header of platform/x11/: only its sources include them";
    }
    return std::nullopt;
  }
  const int to = LayerOf(header);
  // A header beside the file, or one the build makes: not a path from the root.
  if (to == kNoLayer) return std::nullopt;
  if (to > from) {
    return "includes upward: " + LayerName(file) + " sits below " + LayerName(header);
  }
  if (from == kProgramLayer && to == kProgramLayer && FirstPart(file) != FirstPart(header)) {
    return "one program includes another's code";
  }
  const auto backend = BackendOf(header);
  if (!backend.empty() && backend != own_backend) {
    return "a backend's header outside platform/" + std::string(backend) + "/";
  }
  return std::nullopt;
}

std::vector<Violation> CheckSource(std::string_view file, std::string_view text) {
  std::vector<Violation> out;
  bool in_comment = false;
  int line_no = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    auto end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    // What of the line lies outside block comments; a directive must start it.
    std::string code;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (in_comment) {
        if (line.compare(i, 2, "*/") == 0) {
          in_comment = false;
          ++i;
        }
      } else if (line.compare(i, 2, "/*") == 0) {
        in_comment = true;
        ++i;
      } else if (line.compare(i, 2, "//") == 0) {
        break;
      } else {
        code += line[i];
      }
    }
    std::string_view rest = code;
    const auto skip_space = [&rest] {
      while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    };
    skip_space();
    if (rest.empty() || rest.front() != '#') continue;
    rest.remove_prefix(1);
    skip_space();
    if (!StartsWith(rest, "include")) continue;
    rest.remove_prefix(7);
    skip_space();
    if (rest.empty() || (rest.front() != '"' && rest.front() != '<')) continue;
    const bool angled = rest.front() == '<';
    const auto close = rest.find(angled ? '>' : '"', 1);
    if (close == std::string_view::npos) continue;
    const auto header = rest.substr(1, close - 1);
    if (auto why = CheckInclude(file, header, angled)) {
      out.push_back(
          {std::string(file), line_no, std::string(rest.substr(0, close + 1)), std::move(*why)});
    }
  }
  return out;
}

}  // namespace layering
