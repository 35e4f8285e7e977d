#pragma once
// A DLL of the system, loaded from the system folder and nowhere else. A bare name given to
// LoadLibrary is looked for in the program's folder first (only the "known DLLs" are
// exempt), so a file of that name put next to the program would run inside it.
#include <string>

namespace platform::win32 {

class SystemLibrary {
 public:
  // `file` is a bare file name such as L"dwmapi.dll"; the library stays unloaded when the
  // system folder has no such file.
  explicit SystemLibrary(const wchar_t* file);
  ~SystemLibrary();
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  bool Loaded() const { return module_ != nullptr; }
  // The exported function, or null.
  void* Proc(const char* name) const;
  // Where the module was loaded from; empty when it is not loaded.
  std::wstring Path() const;

 private:
  void* module_ = nullptr;
};

}  // namespace platform::win32
