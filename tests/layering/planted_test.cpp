// The layering check proven by the faults it refuses: each row plants one include into a
// scratch copy of the libraries and runs the real layering-check on the copy, which must name
// exactly that file and line, and nothing else that the copy did not already break.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "include_rules.h"

namespace fs = std::filesystem;

namespace {

struct CheckRun {
  int status = -1;
  std::set<std::string> lines;  // the broken includes named, without the closing count
};

CheckRun RunCheck(const fs::path& root) {
  const std::string command = "'" KEST_LAYERING_CHECK "' '" + root.string() + "' 2>&1";
  CheckRun run;
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return run;
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  const int wait = pclose(out);
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("layering-check: ", 0) != 0) run.lines.insert(line);
  }
  return run;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class PlantedIncludes : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "layering-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    made_ = pattern;
    for (const auto folder : layering::LibraryFolders()) {
      fs::copy(fs::path(KEST_SOURCE_ROOT) / folder, made_ / folder, fs::copy_options::recursive);
    }
    // Only a complete copy is planted into: never the tree itself, nor the working folder.
    scratch_ = made_;
    as_copied_ = RunCheck(scratch_);
  }

  static void TearDownTestSuite() {
    std::error_code ec;
    if (!made_.empty()) fs::remove_all(made_, ec);
  }

  static fs::path made_;
  static fs::path scratch_;
  static CheckRun as_copied_;  // what the check says of the tree as it stands
};

fs::path PlantedIncludes::made_;
fs::path PlantedIncludes::scratch_;
CheckRun PlantedIncludes::as_copied_;

struct Plant {
  const char* file;     // under the root; made when the tree has no such file
  const char* include;  // as written after #include
  bool broken = true;
};

TEST_F(PlantedIncludes, TheCheckNamesEachForbiddenIncludeAndOnlyThat) {
  ASSERT_FALSE(scratch_.empty());
  ASSERT_TRUE(as_copied_.status == 0 || as_copied_.status == 1) << as_copied_.status;
  const Plant plants[] = {
      // base/ stands below everything and includes nothing of the tree but itself.
      {.file = "base/utf8.cpp", .include = "<X11/Xlib.h>"},
      {.file = "base/utf8.cpp", .include = "\"toolkit/forms/forms.h\""},
      {.file = "base/utf8.cpp", .include = "<toolkit/forms/forms.h>"},
      {.file = "base/utf8.h", .include = "\"gfx/color.h\""},
      {.file = "base/le_bytes.h", .include = "<windows.h>"},
      // gfx/ below platform/, platform/ below the toolkit, and so on up.
      {.file = "gfx/image.cpp", .include = "\"platform/types.h\""},
      {.file = "gfx/image.h", .include = "<wingdi.h>"},
      {.file = "platform/shell.h", .include = "\"toolkit/model/component.h\""},
      {.file = "platform/x11/x11_text.cpp", .include = "\"toolkit/graphics/graphics.h\""},
      {.file = "toolkit/controls/menus.cpp", .include = "\"components/info/InfoDlg.h\""},
      {.file = "components/hemisphere/Hemibtn.h", .include = "\"brennik/Brennik1.h\""},
      // The toolkit's floors.
      {.file = "toolkit/model/component.cpp", .include = "\"toolkit/controls/label.h\""},
      {.file = "toolkit/model/component.h", .include = "\"toolkit/stored/form_stream.h\""},
      {.file = "toolkit/model/colors.cpp", .include = "\"toolkit/graphics/graphics.h\""},
      {.file = "toolkit/stored/form_reader.cpp", .include = "\"toolkit/graphics/graphics.h\""},
      {.file = "toolkit/stored/form_loader.cpp", .include = "\"toolkit/forms/control.h\""},
      {.file = "toolkit/graphics/font.cpp", .include = "\"toolkit/forms/application.h\""},
      {.file = "toolkit/graphics/graphics.h", .include = "\"toolkit/forms/control.h\""},
      {.file = "toolkit/graphics/pen_brush.cpp", .include = "\"toolkit/stored/form_stream.h\""},
      {.file = "toolkit/graphics/font.cpp", .include = "\"../forms/forms.h\""},
      {.file = "toolkit/forms/control.cpp", .include = "\"toolkit/controls/menus.h\""},
      {.file = "toolkit/forms/control.cpp", .include = "\"toolkit/extras/grid.h\""},
      {.file = "toolkit/loose.h", .include = "\"toolkit/model/component.h\""},
      // Components side by side, programs side by side.
      {.file = "components/hemisphere/Hemibtn.cpp", .include = "\"components/info/InfoDlg.h\""},
      {.file = "components/info/marquee.cpp", .include = "\"components/hemisphere/Hemibtn.h\""},
      {.file = "measure/Measure1.cpp", .include = "\"brennik/Brennik1.h\""},
      {.file = "brennik/main.cpp", .include = "\"measure/Measure1.h\""},
      // Backends and window systems.
      {.file = "toolkit/forms/form.cpp", .include = "\"platform/x11/x11_window.h\""},
      {.file = "platform/desktop.h", .include = "\"x11/x11_window.h\""},
      {.file = "platform/common/shell_address.cpp", .include = "\"platform/win32/win32_dwm.h\""},
      {.file = "platform/fake/fake_shell.cpp", .include = "\"platform/x11/x11_shell.h\""},
      {.file = "toolkit/controls/label.cpp", .include = "<X11/Xlib.h>"},
      {.file = "components/info/system_figures.cpp", .include = "<unistd.h>"},
      {.file = "platform/x11/x11_window.h", .include = "<X11/Xlib.h>"},
      {.file = "platform/win32/win32_text.cpp", .include = "<X11/Xlib.h>"},
      {.file = "platform/x11/x11_shell.cpp", .include = "<shellapi.h>"},
      // What the layers allow stays allowed.
      {.file = "gfx/image.cpp", .include = "\"base/utf8.h\"", .broken = false},
      {.file = "platform/x11/x11_text.cpp", .include = "\"base/utf8.h\"", .broken = false},
      {.file = "toolkit/graphics/font.cpp",
       .include = "\"toolkit/model/component.h\"",
       .broken = false},
      {.file = "toolkit/forms/form.cpp",
       .include = "\"toolkit/stored/form_loader.h\"",
       .broken = false},
      {.file = "components/info/marquee.cpp",
       .include = "\"toolkit/controls/label.h\"",
       .broken = false},
      {.file = "brennik/main.cpp",
       .include = "\"components/hemisphere/Hemibtn.h\"",
       .broken = false},
      {.file = "platform/x11/x11_window.cpp", .include = "<X11/Xlib.h>", .broken = false},
  };
  for (const auto& p : plants) {
    SCOPED_TRACE(std::string(p.file) + " includes " + p.include);
    const fs::path path = scratch_ / p.file;
    const bool existed = fs::exists(path);
    const std::string before = existed ? ReadFile(path) : std::string();
    std::string planted = before;
    if (!planted.empty() && planted.back() != '\n') planted += '\n';
    const auto line = std::count(planted.begin(), planted.end(), '\n') + 1;
    planted += std::string("#include ") + p.include + "\n";
    fs::create_directories(path.parent_path());
    WriteFile(path, planted);

    const CheckRun run = RunCheck(scratch_);
    if (existed) {
      WriteFile(path, before);
    } else {
      fs::remove(path);
    }

    std::set<std::string> named;
    std::set_difference(run.lines.begin(), run.lines.end(), as_copied_.lines.begin(),
                        as_copied_.lines.end(), std::inserter(named, named.end()));
    if (!p.broken) {
      EXPECT_EQ(run.status, as_copied_.status);
      EXPECT_TRUE(named.empty()) << *named.begin();
      continue;
    }
    EXPECT_EQ(run.status, 1);
    if (named.size() != 1) {
      ADD_FAILURE() << named.size() << " named, not 1"
                    << (named.empty() ? std::string() : ": " + *named.rbegin());
      continue;
    }
    const std::string expected =
        std::string(p.file) + ":" + std::to_string(line) + ": " + p.include + ": ";
    EXPECT_EQ(named.begin()->rfind(expected, 0), 0u) << *named.begin();
  }
}

}  // namespace
