#pragma once
// Font folders of a test's own, so a font test holds on a machine with either generation of
// the forms' stand-in faces, both or neither: the folders get copies of the installed
// generations asked for, and fontconfig, through FONTCONFIG_FILE, sees the system's fonts with
// the installed stand-ins replaced by those copies.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::x11 {

class FontFolders {
 public:
  // Copies of the older generation (liberation/), the newer one (liberation2/), both or
  // neither, under a fresh folder named `name` in the test's temporary folder.
  FontFolders(const std::string& name, bool older, bool newer);
  ~FontFolders();
  FontFolders(const FontFolders&) = delete;
  FontFolders& operator=(const FontFolders&) = delete;

  // Whether every generation asked for was installed to be copied.
  bool Complete() const { return complete_; }
  // The text engine's usual places, under these folders instead of the system's.
  std::vector<std::string> Usual() const;

 private:
  std::filesystem::path root_;
  std::optional<std::string> previous_;  // FONTCONFIG_FILE before
  bool complete_ = true;
};

}  // namespace platform::x11
