// A test helper of plain Win32, independent of our backend, for the end-to-end tests:
//
//   testwin windows FILE          opens known windows (a main window with a button, an owned
//                                 pop-up dialog, an owned overlapped window, a pop-up owned by
//                                 a hidden window, a window with a long caption) and writes their
//                                 handles and rectangles to FILE every 100 ms until closed
//   testwin pixels X1 Y1 X2 Y2 FILE
//                                 reads the screen device context in [X1,X2) x [Y1,Y2) and
//                                 writes a checksum line and every pixel to FILE
//   testwin pixel X Y             prints the screen pixel (a COLORREF) at X, Y
//   testwin find TITLE            prints the handle and rectangle of a top-level window
//   testwin client TITLE          prints the handle and client rectangle (screen pixels) of a
//                                 top-level window
//   testwin send TITLE MSG WPARAM sends a message (WM_SYSCOMMAND, WM_CLOSE) to that window
//   testwin texts TITLE           prints the texts of that window's child windows, one a line
//   testwin active                prints the handle and title of the foreground window
//   testwin owned TITLE           prints the handle, rectangle and client area's screen origin
//                                 of each visible window owned by the window titled TITLE, the
//                                 topmost first, one a line (a program's message box may carry
//                                 its main window's title)
//   testwin steal TITLE           takes the pointer capture from that window's thread, as the
//                                 system does on Alt+Tab or a lock screen, and prints whether
//                                 the capture was there to take
//   testwin dpichanged TITLE DPI L T R B
//                                 tells that window its monitor's DPI changed to DPI, with
//                                 the outer rectangle (L, T, R, B) the system suggests, as a
//                                 move to a monitor of that DPI does (WM_DPICHANGED)
//   testwin endsession TITLE      ends the session for that window's program as the system
//                                 does (WM_QUERYENDSESSION, then WM_ENDSESSION) and prints
//                                 "ended" once the process has ended by itself (5 s at most)
//
// The screen is read from inside Wine: what is drawn on the screen device context does not
// show in captures of the X server.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kMainClass[] = L"KestTestMain";
constexpr wchar_t kDialogClass[] = L"KestTestDialog";
constexpr UINT_PTR kReportTimer = 1;
constexpr UINT_PTR kEndTimer = 2;

struct Windows {
  HWND main = nullptr;
  HWND button = nullptr;
  HWND dialog = nullptr;
  HWND long_caption = nullptr;
  HWND owned = nullptr;
  HWND hidden_owner = nullptr;
  HWND orphan = nullptr;
  std::wstring file;
};

std::wstring Wide(const char* s) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, s, -1, w.data(), n);
  return w;
}

void WriteLine(FILE* f, const char* name, HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  std::fprintf(f, "%s %lu %ld %ld %ld %ld\n", name,
               static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(hwnd)), r.left, r.top,
               r.right, r.bottom);
}

// Written to a side file and renamed, so a reader never sees half a report.
void Report(const Windows& w) {
  const std::wstring tmp = w.file + L".tmp";
  FILE* f = _wfopen(tmp.c_str(), L"wb");
  if (f == nullptr) return;
  WriteLine(f, "main", w.main);
  WriteLine(f, "button", w.button);
  WriteLine(f, "dialog", w.dialog);
  WriteLine(f, "owned", w.owned);
  WriteLine(f, "orphan", w.orphan);
  WriteLine(f, "long", w.long_caption);
  std::fclose(f);
  MoveFileExW(tmp.c_str(), w.file.c_str(), MOVEFILE_REPLACE_EXISTING);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* w = reinterpret_cast<Windows*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_TIMER:
      if (wp == kEndTimer) DestroyWindow(hwnd);
      if (wp == kReportTimer && w != nullptr) Report(*w);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

void Register(const wchar_t* name, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

int OpenWindows(const wchar_t* file) {
  Register(kMainClass, MainProc);
  Register(kDialogClass, DefWindowProcW);
  Windows w;
  w.file = file;
  HINSTANCE inst = GetModuleHandleW(nullptr);
  w.main = CreateWindowExW(0, kMainClass, L"Kest Testfenster", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60,
                           60, 400, 300, nullptr, nullptr, inst, nullptr);
  w.button = CreateWindowExW(0, L"BUTTON", L"Knopf", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20,
                             160, 60, w.main, nullptr, inst, nullptr);
  w.dialog =
      CreateWindowExW(0, kDialogClass, L"Kest Testdialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 520,
                      60, 260, 180, w.main, nullptr, inst, nullptr);
  // 300 characters, each a surrogate pair from the 254th on, to cut a caption at a pair.
  std::wstring caption(253, L'x');
  while (caption.size() < 253 + 47 * 2) caption += std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)};
  w.long_caption =
      CreateWindowExW(0, kDialogClass, caption.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 60,
                      420, 300, 120, nullptr, nullptr, inst, nullptr);
  // GetParent gives an owned overlapped window no parent; a hidden owner is no window to
  // climb to (many programs own their forms by one).
  w.owned =
      CreateWindowExW(0, kDialogClass, L"Kest Eigenes", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                      700, 300, 200, 120, w.main, nullptr, inst, nullptr);
  w.hidden_owner = CreateWindowExW(0, kDialogClass, L"Kest Versteckt", WS_OVERLAPPED, 0, 0, 100,
                                   100, nullptr, nullptr, inst, nullptr);
  w.orphan = CreateWindowExW(0, kDialogClass, L"Kest Verwaist", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                             700, 480, 200, 120, w.hidden_owner, nullptr, inst, nullptr);
  if (!w.main || !w.button || !w.dialog || !w.long_caption || !w.owned || !w.orphan) return 1;
  SetWindowLongPtrW(w.main, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&w));
  Report(w);
  SetTimer(w.main, kReportTimer, 100, nullptr);
  SetTimer(w.main, kEndTimer, 180000, nullptr);  // never outlives a stuck test run
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

std::uint64_t Fnv1a(const std::vector<COLORREF>& px) {
  std::uint64_t h = 1469598103934665603ull;
  for (COLORREF c : px) {
    for (int i = 0; i < 4; ++i) {
      h ^= (c >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  }
  return h;
}

int DumpPixels(int x1, int y1, int x2, int y2, const wchar_t* file) {
  if (x2 <= x1 || y2 <= y1) return 2;
  HDC screen = GetDC(nullptr);
  std::vector<COLORREF> px;
  px.reserve(static_cast<std::size_t>(x2 - x1) * (y2 - y1));
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) px.push_back(GetPixel(screen, x, y));
  }
  ReleaseDC(nullptr, screen);
  FILE* f = _wfopen(file, L"wb");
  if (f == nullptr) return 1;
  std::fprintf(f, "checksum %016llx pixels %zu\n", static_cast<unsigned long long>(Fnv1a(px)),
               px.size());
  std::size_t i = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) std::fprintf(f, "%d %d %06lx\n", x, y, px[i++]);
  }
  std::fclose(f);
  return 0;
}

HWND Find(const char* title) {
  return FindWindowW(nullptr, Wide(title).c_str());
}

BOOL CALLBACK PrintText(HWND child, LPARAM) {
  wchar_t text[512] = {};
  const int n = GetWindowTextW(child, text, 512);
  char utf8[2048] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, n, utf8, sizeof(utf8) - 1, nullptr, nullptr);
  std::printf("%s\n", utf8);
  return TRUE;
}

struct OwnedSearch {
  std::wstring owner_title;
  int found = 0;
};

BOOL CALLBACK PrintIfOwned(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<OwnedSearch*>(lp);
  const HWND owner = GetWindow(hwnd, GW_OWNER);
  if (owner == nullptr || !IsWindowVisible(hwnd)) return TRUE;
  wchar_t title[512] = {};
  GetWindowTextW(owner, title, 512);
  if (search->owner_title != title) return TRUE;
  RECT r{};
  GetWindowRect(hwnd, &r);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  std::printf("%lu %ld %ld %ld %ld %ld %ld\n",
              static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(hwnd)), r.left, r.top,
              r.right, r.bottom, origin.x, origin.y);
  ++search->found;
  return TRUE;
}

// Exits 1 when there is none.
int PrintOwned(const char* owner_title) {
  OwnedSearch search{Wide(owner_title), 0};
  EnumWindows(&PrintIfOwned, reinterpret_cast<LPARAM>(&search));
  return search.found > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  auto arg = [&](int i) { return i < argc ? std::atoi(argv[i]) : 0; };
  if (mode == "windows" && argc == 3) return OpenWindows(Wide(argv[2]).c_str());
  if (mode == "pixels" && argc == 7) {
    return DumpPixels(arg(2), arg(3), arg(4), arg(5), Wide(argv[6]).c_str());
  }
  if (mode == "pixel" && argc == 4) {
    HDC screen = GetDC(nullptr);
    std::printf("%06lx\n", GetPixel(screen, arg(2), arg(3)));
    ReleaseDC(nullptr, screen);
    return 0;
  }
  if (mode == "owned" && argc == 3) return PrintOwned(argv[2]);
  if (mode == "active" && argc == 2) {
    const HWND hwnd = GetForegroundWindow();
    wchar_t title[512] = {};
    GetWindowTextW(hwnd, title, 512);
    char utf8[2048] = {};
    WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof(utf8) - 1, nullptr, nullptr);
    std::printf("%lu %s\n", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(hwnd)),
                utf8);
    return 0;
  }
  if (argc >= 3 && (mode == "find" || mode == "send" || mode == "texts" || mode == "steal" ||
                    mode == "endsession" || mode == "dpichanged" || mode == "client")) {
    HWND hwnd = Find(argv[2]);
    if (hwnd == nullptr) return 1;
    if (mode == "endsession") {
      DWORD pid = 0;
      GetWindowThreadProcessId(hwnd, &pid);
      HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
      if (process == nullptr) return 1;
      SendMessageW(hwnd, WM_QUERYENDSESSION, 0, 0);
      SendMessageW(hwnd, WM_ENDSESSION, TRUE, 0);
      // The system may end the process itself from here on. Wine hands a process's screen
      // drawing to the X server only now and then, so ending it here would drop, at random,
      // drawing it had done: the program is left to end on its own.
      const bool ended = WaitForSingleObject(process, 5000) == WAIT_OBJECT_0;
      CloseHandle(process);
      std::printf("%s\n", ended ? "ended" : "still running");
      return ended ? 0 : 1;
    }
    if (mode == "steal") {
      // Only a thread that shares the input state of the capturing thread can take it.
      const DWORD target = GetWindowThreadProcessId(hwnd, nullptr);
      HWND own = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
      const BOOL attached = AttachThreadInput(GetCurrentThreadId(), target, TRUE);
      const HWND had = GetCapture();
      SetCapture(own);
      Sleep(100);
      ReleaseCapture();
      if (attached) AttachThreadInput(GetCurrentThreadId(), target, FALSE);
      DestroyWindow(own);
      std::printf("attached %d had %d\n", attached ? 1 : 0, had != nullptr ? 1 : 0);
      return had != nullptr ? 0 : 1;
    }
    if (mode == "dpichanged" && argc == 8) {
      // The message carries a pointer that the system does not carry across processes:
      // the rectangle is put into the window's own process.
      const RECT suggested{arg(4), arg(5), arg(6), arg(7)};
      DWORD pid = 0;
      GetWindowThreadProcessId(hwnd, &pid);
      HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
      if (process == nullptr) return 1;
      void* there = VirtualAllocEx(process, nullptr, sizeof(suggested), MEM_COMMIT, PAGE_READWRITE);
      if (there == nullptr ||
          !WriteProcessMemory(process, there, &suggested, sizeof(suggested), nullptr)) {
        CloseHandle(process);
        return 1;
      }
      const auto dpi = static_cast<WORD>(arg(3));
      const LRESULT r =
          SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(there));
      VirtualFreeEx(process, there, 0, MEM_RELEASE);
      CloseHandle(process);
      std::printf("%ld\n", static_cast<long>(r));
      return 0;
    }
    if (mode == "texts") {
      EnumChildWindows(hwnd, &PrintText, 0);
      return 0;
    }
    if (mode == "send" && argc == 5) {
      const UINT msg = static_cast<UINT>(std::strtoul(argv[3], nullptr, 0));
      const WPARAM wp = static_cast<WPARAM>(std::strtoul(argv[4], nullptr, 0));
      std::printf("%ld\n", static_cast<long>(SendMessageW(hwnd, msg, wp, 0)));
      return 0;
    }
    RECT r{};
    if (mode == "client") {
      GetClientRect(hwnd, &r);
      MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    } else {
      GetWindowRect(hwnd, &r);
    }
    std::printf("%lu %ld %ld %ld %ld\n",
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(hwnd)), r.left, r.top,
                r.right, r.bottom);
    return 0;
  }
  std::fprintf(stderr, "usage: see the top of testwin.cpp\n");
  return 2;
}
