#pragma once
// The one thing either program says unasked: where the desktop lets it reach only part of
// itself (an X server inside a Wayland session), one line on standard error at the start
// says what works there. Nowhere else could a user learn why the outline or the band does
// not show over some windows. It is German, as everything else the programs say at a
// terminal (--help, the word about an unknown argument): it is meant for the same person.
#include <string_view>

#include "platform/desktop.h"

namespace cli {

// Writes "NAME: Wayland-Sitzung: WORKS" as one line where the desktop is reached in part;
// nothing on a whole desktop.
void TellSession(platform::Desktop& desktop, std::string_view name, std::string_view works);

}  // namespace cli
