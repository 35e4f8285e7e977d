#pragma once
// Owner chains that every backend's Desktop::Parent must climb alike: the fake desktop's
// test scripts them, testwin opens them on X11 with WM_TRANSIENT_FOR, and both tests hold
// the climb from each window to `kClimbs`. Plain data, so testwin needs nothing else.
namespace kest::owner_chains {

// The desktop itself named as the owner (on X11 the root window).
inline constexpr const char* kDesktop = "(desktop)";
inline constexpr int kWidth = 120;
inline constexpr int kHeight = 80;

struct Window {
  const char* name;
  const char* owner;  // another window of the table, kDesktop, or nothing
  bool shown;
  int x, y;  // where the window's client area lies, kWidth x kHeight
};

// Owners come before the windows they own.
inline constexpr Window kWindows[] = {
    {.name = "leader", .owner = nullptr, .shown = false, .x = 40, .y = 440},
    {.name = "orphan", .owner = "leader", .shown = true, .x = 40, .y = 440},
    {.name = "desktop-owned", .owner = kDesktop, .shown = true, .x = 220, .y = 440},
    {.name = "base", .owner = nullptr, .shown = true, .x = 400, .y = 440},
    {.name = "middle", .owner = "base", .shown = false, .x = 580, .y = 440},
    {.name = "end", .owner = "middle", .shown = true, .x = 580, .y = 440},
    {.name = "owned", .owner = "base", .shown = true, .x = 760, .y = 440},
};

struct Climb {
  const char* why;
  const char* from;
  const char* top;
};

inline constexpr Climb kClimbs[] = {
    {.why = "a transient for an unmapped leader", .from = "orphan", .top = "orphan"},
    {.why = "a transient for the desktop", .from = "desktop-owned", .top = "desktop-owned"},
    {.why = "a chain through an unmapped middle window", .from = "end", .top = "end"},
    {.why = "a window owned by a shown one", .from = "owned", .top = "base"},
    {.why = "a window that owns nothing", .from = "base", .top = "base"},
};

}  // namespace kest::owner_chains
