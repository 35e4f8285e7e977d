// dwmapi is not linked: it is missing before Vista, and a static import of a DLL that is not
// one of the "known DLLs" would be looked for in the program's folder first.
#include "platform/win32/win32_dwm.h"

#include <windows.h>

#include "platform/common/saturated.h"
#include "platform/win32/win32_system_library.h"

namespace platform::win32 {
namespace {

constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
constexpr DWORD kCloaked = 14;             // DWMWA_CLOAKED

class SystemDwm final : public DwmQueries {
 public:
  SystemDwm() : lib_(L"dwmapi.dll") {
    get_attribute_ = reinterpret_cast<GetAttributeFn>(lib_.Proc("DwmGetWindowAttribute"));
    is_composition_enabled_ =
        reinterpret_cast<IsCompositionEnabledFn>(lib_.Proc("DwmIsCompositionEnabled"));
  }

  bool CompositionEnabled() override {
    BOOL on = FALSE;
    return is_composition_enabled_ != nullptr && is_composition_enabled_(&on) == S_OK && on;
  }

  std::optional<Rect> ExtendedFrameBounds(WindowId w) override {
    RECT r{};
    if (get_attribute_ == nullptr ||
        get_attribute_(reinterpret_cast<HWND>(w), kExtendedFrameBounds, &r, sizeof(r)) != S_OK) {
      return std::nullopt;
    }
    return Rect{r.left, r.top, r.right, r.bottom};
  }

  bool Cloaked(WindowId w) override {
    DWORD cloaked = 0;
    // Before Windows 8 the attribute is unknown and the call fails: nothing is cloaked there.
    return get_attribute_ != nullptr &&
           get_attribute_(reinterpret_cast<HWND>(w), kCloaked, &cloaked, sizeof(cloaked)) == S_OK &&
           cloaked != 0;
  }

 private:
  using GetAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
  using IsCompositionEnabledFn = HRESULT(WINAPI*)(BOOL*);
  SystemLibrary lib_;
  GetAttributeFn get_attribute_ = nullptr;
  IsCompositionEnabledFn is_composition_enabled_ = nullptr;
};

}  // namespace

std::unique_ptr<DwmQueries> MakeSystemDwm() {
  return std::make_unique<SystemDwm>();
}

std::optional<Rect> VisibleFrame(const Rect& outer, const std::optional<Rect>& bounds) {
  if (!bounds) return std::nullopt;
  const Rect& r = *bounds;
  if (r.right <= r.left || r.bottom <= r.top || r.left < outer.left || r.top < outer.top ||
      r.right > outer.right || r.bottom > outer.bottom) {
    return std::nullopt;
  }
  return r;
}

Rect OuterForVisible(const Rect& wanted, const Rect& outer, const Rect& visible) {
  // The wanted rectangle comes from typed figures: near the ends of an int, the borders
  // added to it would wrap round.
  using W = std::int64_t;
  return {SaturatedInt(W{wanted.left} - (W{visible.left} - outer.left)),
          SaturatedInt(W{wanted.top} - (W{visible.top} - outer.top)),
          SaturatedInt(W{wanted.right} + (W{outer.right} - visible.right)),
          SaturatedInt(W{wanted.bottom} + (W{outer.bottom} - visible.bottom))};
}

}  // namespace platform::win32
