#include "include_rules.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/ascii.h"

namespace layering {
namespace {

enum Layer : int { kNoLayer = -1, kBase, kGfx, kPlatform, kToolkit, kComponents, kPrograms };

struct Top {
  std::string_view folder;
  Layer layer;
};

constexpr std::array<Top, 7> kTops = {{{"base", kBase},
                                       {"gfx", kGfx},
                                       {"platform", kPlatform},
                                       {"toolkit", kToolkit},
                                       {"components", kComponents},
                                       {"brennik", kPrograms},
                                       {"measure", kPrograms}}};

constexpr std::array<std::string_view, kTops.size()> kFolders = [] {
  std::array<std::string_view, kTops.size()> out{};
  for (std::size_t i = 0; i < kTops.size(); ++i) out[i] = kTops[i].folder;
  return out;
}();

// The toolkit's rooms, each with the rooms of the toolkit it may include (itself among them).
struct Room {
  std::string_view name;
  std::array<std::string_view, 5> stands_on;
};

constexpr std::array<Room, 5> kToolkitRooms = {{
    {"model", {"model"}},
    {"stored", {"stored", "model"}},
    {"graphics", {"graphics", "model"}},
    {"forms", {"forms", "model", "graphics", "stored"}},
    {"controls", {"controls", "model", "graphics", "stored", "forms"}},
}};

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

Layer LayerOf(std::string_view path) {
  const auto top = FirstPart(path);
  for (const auto& t : kTops) {
    if (t.folder == top) return t.layer;
  }
  return kNoLayer;
}

const Room* ToolkitRoomOf(std::string_view path) {
  const auto room = SecondPart(path);
  for (const auto& r : kToolkitRooms) {
    if (r.name == room) return &r;
  }
  return nullptr;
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
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return base::AsciiLower(c); });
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

std::string Folder(std::string_view path) {
  return std::string(FirstPart(path)) + "/";
}

// The room of a layer a path lies in, or the path itself when it lies right in the layer.
std::string RoomName(std::string_view path) {
  const auto room = SecondPart(path);
  if (room.empty()) return std::string(path);
  return std::string(FirstPart(path)) + "/" + std::string(room) + "/";
}

std::string OutsideTheRooms(std::string_view path) {
  return RoomName(path) + " is none of the toolkit's rooms";
}

// What breaks the floors of the toolkit, `file` and `header` both lying in it.
std::optional<std::string> CheckToolkitFloors(std::string_view file, std::string_view header) {
  const Room* from = ToolkitRoomOf(file);
  const Room* to = ToolkitRoomOf(header);
  if (from == nullptr) return OutsideTheRooms(file);
  if (to == nullptr) return OutsideTheRooms(header);
  const auto& on = from->stands_on;
  if (std::find(on.begin(), on.end(), to->name) != on.end()) return std::nullopt;
  std::string floors;
  for (const auto room : on) {
    if (room.empty() || room == from->name) continue;
    floors += (floors.empty() ? "" : ", ") + std::string(room) + "/";
  }
  const std::string own = std::string(from->name) + "/";
  if (floors.empty()) return "the toolkit's floors: " + own + " stands on no other room";
  return "the toolkit's floors: " + own + " stands only on " + floors;
}

}  // namespace

std::span<const std::string_view> LibraryFolders() {
  return kFolders;
}

bool IsChecked(std::string_view file) {
  if (LayerOf(file) == kNoLayer) return false;
  for (const std::string_view ext : {".h", ".hpp", ".cpp", ".cc", ".cpp.in", ".h.in"}) {
    if (file.size() > ext.size() && file.substr(file.size() - ext.size()) == ext) return true;
  }
  return false;
}

std::optional<std::string> CheckInclude(std::string_view file, std::string_view header,
                                        bool angled) {
  const Layer from = LayerOf(file);
  if (from == kNoLayer) return std::nullopt;
  const auto own_backend = BackendOf(file);
  const Layer to = LayerOf(header);
  if (to == kNoLayer) {
    // The root is on the include path, so a header beside the file, or one named from
    // another folder, would be found without the check knowing where it lies; tests' and
    // tools' headers are no library's to include.
    if (!angled) return "not a library's header named from the root (a system's goes in <>)";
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
  // From here on a header of the tree, whichever way it is spelled.
  if (to > from) return "includes upward: " + Folder(file) + " sits below " + Folder(header);
  if (to == kToolkit) {
    if (from == kToolkit) return CheckToolkitFloors(file, header);
    if (ToolkitRoomOf(header) == nullptr) return OutsideTheRooms(header);
  }
  if (from == to && from == kComponents && SecondPart(file) != SecondPart(header)) {
    return "one component includes another's code: " + RoomName(file) + " and " + RoomName(header) +
           " stand side by side";
  }
  if (from == to && from == kPrograms && FirstPart(file) != FirstPart(header)) {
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
