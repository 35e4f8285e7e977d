#include "components/cli/session_note.h"

#include <string>

#include "platform/console.h"

namespace cli {

void TellSession(platform::Desktop& desktop, std::string_view name, std::string_view works) {
  if (desktop.Reach() == platform::DesktopReach::kWhole) return;
  const std::string note = std::string(name) + ": Wayland-Sitzung: " + std::string(works) + "\n";
  platform::WriteToConsole(name, platform::ConsoleStream::kError, note);
}

}  // namespace cli
