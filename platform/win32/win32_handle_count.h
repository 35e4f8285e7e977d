#pragma once
// Live counts of the handles the backend's owners hold, one per kind. A soak reads them
// before and after a thousand drawings: where the system's own figures are missing (Wine's
// GetGuiResources answers 0), they are the only way to see a handle that is never given back.
namespace platform::win32 {

enum class HandleKind {
  kRegion,
  kPen,
  kBrush,
  kFont,
  kBitmap,
  kMemoryDc,  // made by CreateCompatibleDC, deleted by DeleteDC
  kWindowDc,  // taken by GetDC, given back by ReleaseDC
  kWindow,
  kIcon,
  kOther,  // a GDI object of another type
};
inline constexpr int kHandleKinds = static_cast<int>(HandleKind::kOther) + 1;

// How many handles of `kind` the owners hold now.
long LiveHandles(HandleKind kind);

// For the owners: a handle of `kind` was taken (+1) or given back (-1).
void CountHandle(HandleKind kind, int delta);

}  // namespace platform::win32
