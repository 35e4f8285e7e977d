// Timers live on a message-only window of our own, so WM_TIMER comes through the ordinary
// queue and runs wherever the program pumps messages (its own loop, a modal loop, the
// system's move loop).
#include <windows.h>

#include <map>
#include <memory>
#include <set>

#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_wait_timer.h"

namespace platform::win32 {
namespace {

constexpr UINT kWakeMessage = WM_APP + 0x4B;

class Win32EventLoop final : public EventLoop {
 public:
  Win32EventLoop() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(instance, kLoopClass, &wc)) {
      wc = WNDCLASSEXW{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = &Win32EventLoop::Proc;
      wc.hInstance = instance;
      wc.lpszClassName = kLoopClass;
      if (!RegisterClassExW(&wc)) throw PlatformError("cannot register the message window class");
    }
    hwnd_ = CreateWindowExW(0, kLoopClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                            nullptr);
    if (hwnd_ == nullptr) throw PlatformError("cannot create the message window");
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }

  ~Win32EventLoop() override {
    for (const auto& [id, timer] : timers_) KillTimer(hwnd_, static_cast<UINT_PTR>(id));
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }

  TimerId StartTimer(unsigned interval_ms, std::function<void()> tick) override {
    // Ids are never reused within a run, so a stale WM_TIMER of a stopped timer finds
    // nothing instead of calling a newer timer early.
    const TimerId id = next_id_;
    if (SetTimer(hwnd_, static_cast<UINT_PTR>(id), interval_ms == 0 ? 1 : interval_ms, nullptr) ==
        0) {
      return 0;
    }
    ++next_id_;
    timers_[id] = std::make_shared<std::function<void()>>(std::move(tick));
    return id;
  }

  void StopTimer(TimerId id) override {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    KillTimer(hwnd_, static_cast<UINT_PTR>(id));
    timers_.erase(it);
  }

  void ProcessPending() override {
    // PeekMessage makes WM_TIMER for due timers once nothing else waits, so draining the
    // queue also runs them. A timer whose handler outlasts its interval would be due again
    // at once; stopping at its second tick keeps this call from running forever.
    std::set<UINT_PTR> fired;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // Not ours to swallow: whoever runs the outermost loop must still see it.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      const bool our_timer = msg.message == WM_TIMER && msg.hwnd == hwnd_;
      const bool again = our_timer && !fired.insert(msg.wParam).second;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      if (again) return;
    }
  }

  void WaitAndDispatch() override {
    // MWMO_INPUTAVAILABLE also returns for input that an earlier PeekMessage saw but left.
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    ProcessPending();
  }

  void Wake() override { PostMessageW(hwnd_, kWakeMessage, 0, 0); }

  std::uint64_t NowMs() override { return GetTickCount64(); }

  std::uint64_t NowUs() override {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const auto ticks = static_cast<std::uint64_t>(now.QuadPart);
    const auto freq = static_cast<std::uint64_t>(frequency_.QuadPart);
    return ticks / freq * 1000000u + ticks % freq * 1000000u / freq;
  }

  void WaitUntil(std::uint64_t deadline_us) override {
    const std::uint64_t now = NowUs();
    if (now >= deadline_us) return;
    const std::uint64_t left = deadline_us - now;
    // The queue's messages (WM_TIMER included) and the timer's signal both end the wait;
    // without a timer, whole milliseconds rounded up keep the deadline a floor.
    HANDLE timer = static_cast<HANDLE>(wait_timer_.Arm(left));
    const DWORD timeout = timer ? INFINITE : static_cast<DWORD>((left + 999) / 1000);
    MsgWaitForMultipleObjectsEx(timer ? 1 : 0, timer ? &timer : nullptr, timeout, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    if (timer) CancelWaitableTimer(timer);
  }

  void SetPreciseWaits(bool on) override { wait_timer_.SetPrecise(on); }

  unsigned DoubleClickTime() override { return GetDoubleClickTime(); }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Win32EventLoop*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_TIMER && self != nullptr) {
      self->Tick(static_cast<TimerId>(wp));
      return 0;
    }
    if (msg == kWakeMessage) return 0;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }

  void Tick(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    // Held here so that StopTimer from inside the tick does not destroy the running callable.
    const std::shared_ptr<std::function<void()>> tick = it->second;
    if (*tick) (*tick)();
  }

  HWND hwnd_ = nullptr;
  LARGE_INTEGER frequency_ = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  WaitTimer wait_timer_;
  TimerId next_id_ = 1;
  std::map<TimerId, std::shared_ptr<std::function<void()>>> timers_;
};

}  // namespace

std::unique_ptr<EventLoop> MakeEventLoop() {
  return std::make_unique<Win32EventLoop>();
}

}  // namespace platform::win32
