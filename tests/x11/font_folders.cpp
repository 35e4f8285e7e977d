#include "font_folders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/x11/x11_font_match.h"

namespace platform::x11 {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSystemRoot = "/usr/share/fonts/";

// Copies the faces of the installed generation in `folder` (relative to the font root); false
// when that generation is not installed.
bool CopyGeneration(const fs::path& root, const char* folder) {
  const fs::path from = fs::path(kSystemRoot) / folder;
  std::error_code error;
  if (!fs::is_directory(from, error)) return false;
  bool any = false;
  fs::create_directories(root / folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    if (entry.path().extension() != ".ttf") continue;
    fs::copy_file(entry.path(), root / folder / entry.path().filename(),
                  fs::copy_options::overwrite_existing);
    any = true;
  }
  return any;
}

}  // namespace

// The process in the folder's name: the sanitizer build's run of the same test may run
// alongside.
FontFolders::FontFolders(const std::string& name, bool older, bool newer)
    : root_(fs::path(testing::TempDir()) /
            ("font_folders_" + std::to_string(getpid()) + "_" + name)) {
  if (const char* was = std::getenv("FONTCONFIG_FILE")) previous_ = was;
  fs::remove_all(root_);
  fs::create_directories(root_ / "cache");
  if (older) complete_ = CopyGeneration(root_, "truetype/liberation") && complete_;
  if (newer) complete_ = CopyGeneration(root_, "truetype/liberation2") && complete_;
  // The system's configuration (its aliases, its other faces) with the stand-ins from their
  // usual places left out; this folder's copies are not under any of them.
  std::ofstream conf(root_ / "fonts.conf");
  conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
       << "  <cachedir>" << (root_ / "cache").string() << "</cachedir>\n"
       << "  <include ignore_missing=\"yes\">" << previous_.value_or("/etc/fonts/fonts.conf")
       << "</include>\n"
       << "  <dir>" << root_.string() << "</dir>\n"
       << "  <selectfont><rejectfont>\n";
  for (const std::string& folder : FontMatcher::UsualFolders(kSystemRoot)) {
    conf << "    <glob>" << folder << "*</glob>\n";
  }
  conf << "  </rejectfont></selectfont>\n</fontconfig>\n";
  conf.close();
  setenv("FONTCONFIG_FILE", (root_ / "fonts.conf").c_str(), 1);
}

FontFolders::~FontFolders() {
  if (previous_) {
    setenv("FONTCONFIG_FILE", previous_->c_str(), 1);
  } else {
    unsetenv("FONTCONFIG_FILE");
  }
  std::error_code error;
  fs::remove_all(root_, error);
}

std::vector<std::string> FontFolders::Usual() const {
  return FontMatcher::UsualFolders(root_.string() + "/");
}

}  // namespace platform::x11
