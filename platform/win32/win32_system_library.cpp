#include "platform/win32/win32_system_library.h"

#include <windows.h>

namespace platform::win32 {
namespace {

// Not in every SDK's headers; the loader of Windows 8 (and of 7 with KB2533623) knows it.
constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

// AddDllDirectory came with the same loader update as the search flags, so its presence
// says whether LoadLibraryExW understands them; an older loader would fail the call.
bool LoaderKnowsSearchFlags() {
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  return kernel != nullptr && GetProcAddress(kernel, "AddDllDirectory") != nullptr;
}

HMODULE LoadFromSystemFolder(const wchar_t* file) {
  if (LoaderKnowsSearchFlags()) return LoadLibraryExW(file, nullptr, kSearchSystem32);
  wchar_t dir[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryW(dir, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return nullptr;
  std::wstring path(dir, n);
  path += L'\\';
  path += file;
  // With a full path the altered search order also finds the library's own imports in its
  // folder, not in ours.
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

SystemLibrary::SystemLibrary(const wchar_t* file) : module_(LoadFromSystemFolder(file)) {}

SystemLibrary::~SystemLibrary() {
  if (module_ != nullptr) FreeLibrary(static_cast<HMODULE>(module_));
}

void* SystemLibrary::Proc(const char* name) const {
  if (module_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module_), name));
}

std::wstring SystemLibrary::Path() const {
  if (module_ == nullptr) return {};
  wchar_t path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(static_cast<HMODULE>(module_), path, MAX_PATH);
  return std::wstring(path, n < MAX_PATH ? n : 0);
}

}  // namespace platform::win32
