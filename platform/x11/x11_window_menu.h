#pragma once
// The window menu a form offers on X11, where the title-bar menu belongs to the window
// manager: the frame's own entries, then what the program appended. The toolkit pops it up;
// this class only keeps the list and which entries are greyed.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native_window.h"

namespace platform::x11 {

class WindowMenu {
 public:
  explicit WindowMenu(const WindowStyle& style);
  void Append(unsigned command, std::string_view text);
  // Applies to frame and appended entries alike; an unknown command is remembered, as the
  // system menu of Windows does not care whether the entry exists yet either.
  void Enable(unsigned command, bool enabled);
  bool IsEnabled(unsigned command) const { return disabled_.count(command) == 0; }
  std::vector<MenuEntry> Entries() const;

 private:
  std::vector<MenuEntry> entries_;  // enabled flags are filled in by Entries()
  std::set<unsigned> disabled_;
};

}  // namespace platform::x11
