#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "include_rules.h"

namespace {

struct IncludeCase {
  const char* file;
  const char* header;
  bool angled = false;
  bool broken = false;
};

TEST(IncludeRules, LayersBackendsAndSystemHeaders) {
  const IncludeCase cases[] = {
      // Down or sideways within a layer is fine.
      {.file = "toolkit/form.cpp", .header = "platform/native_window.h"},
      {.file = "toolkit/controls/label.cpp", .header = "toolkit/canvas.h"},
      {.file = "components/info/InfoDlg.cpp", .header = "components/hemisphere/Hemibtn.h"},
      {.file = "brennik/main.cpp", .header = "components/info/InfoDlg.h"},
      {.file = "brennik/main.cpp", .header = "brennik/Brennik1.h"},
      {.file = "platform/fake/fake_desktop.cpp", .header = "platform/common/address.h"},
      {.file = "platform/win32/resources/resources_win32.cpp",
       .header = "platform/embedded/resource_images.h"},
      {.file = "platform/x11/x11_window.cpp", .header = "platform/x11/x11_window.h"},
      {.file = "gfx/bitmap.cpp", .header = "bitmap.h"},
      // Upward, one step and several.
      {.file = "gfx/bitmap.cpp", .header = "platform/types.h", .broken = true},
      {.file = "gfx/bitmap.cpp", .header = "toolkit/canvas.h", .broken = true},
      {.file = "platform/x11/x11_text.cpp", .header = "toolkit/font.h", .broken = true},
      {.file = "platform/desktop.h", .header = "toolkit/forms/control.h", .broken = true},
      {.file = "toolkit/form.cpp", .header = "components/info/InfoDlg.h", .broken = true},
      {.file = "toolkit/controls/menus.cpp", .header = "brennik/Brennik1.h", .broken = true},
      {.file = "components/hemisphere/Hemibtn.cpp", .header = "measure/Measure1.h", .broken = true},
      // One program does not borrow the other's code.
      {.file = "measure/Measure1.cpp", .header = "brennik/Brennik1.h", .broken = true},
      // A backend's headers stay in the backend.
      {.file = "toolkit/form.cpp", .header = "platform/x11/x11_window.h", .broken = true},
      {.file = "toolkit/form.cpp", .header = "platform/fake/fake_platform.h", .broken = true},
      {.file = "platform/common/address.cpp",
       .header = "platform/win32/win32_dwm.h",
       .broken = true},
      {.file = "platform/fake/fake_text.cpp", .header = "platform/x11/x11_utf8.h", .broken = true},
      {.file = "platform/x11/x11_window.cpp",
       .header = "platform/win32/win32_window.h",
       .broken = true},
      // A window system's headers stay in their backend; the C and C++ libraries and the
      // compiler's intrinsics go anywhere.
      {.file = "platform/win32/win32_window.cpp", .header = "windows.h", .angled = true},
      {.file = "platform/win32/win32_shell.cpp", .header = "ShellAPI.h", .angled = true},
      {.file = "platform/x11/x11_window.cpp", .header = "X11/Xlib.h", .angled = true},
      {.file = "platform/x11/x11_loop.cpp", .header = "poll.h", .angled = true},
      // Only the X11 backend's sources take Xlib's macros, none of its headers.
      {.file = "platform/x11/x11_root_ink.h",
       .header = "X11/extensions/Xdamage.h",
       .angled = true,
       .broken = true},
      {.file = "platform/x11/x11_xcb_reads.h",
       .header = "xcb/xcb.h",
       .angled = true,
       .broken = true},
      {.file = "platform/x11/x11_xcb_reads.cpp", .header = "xcb/xcb.h", .angled = true},
      {.file = "platform/x11/x11_loop.h", .header = "poll.h", .angled = true},
      {.file = "gfx/math.h", .header = "emmintrin.h", .angled = true},
      {.file = "toolkit/timer.cpp", .header = "chrono", .angled = true},
      {.file = "toolkit/random.cpp", .header = "time.h", .angled = true},
      {.file = "toolkit/form.cpp", .header = "windows.h", .angled = true, .broken = true},
      {.file = "toolkit/form.cpp", .header = "Windows.h", .angled = true, .broken = true},
      {.file = "gfx/bitmap.cpp", .header = "wingdi.h", .angled = true, .broken = true},
      {.file = "platform/fake/fake_shell.cpp",
       .header = "shellapi.h",
       .angled = true,
       .broken = true},
      {.file = "platform/x11/x11_window.cpp",
       .header = "windows.h",
       .angled = true,
       .broken = true},
      {.file = "platform/win32/win32_text.cpp",
       .header = "X11/Xlib.h",
       .angled = true,
       .broken = true},
      {.file = "platform/desktop.h", .header = "X11/X.h", .angled = true, .broken = true},
      {.file = "components/info/system_figures.cpp",
       .header = "unistd.h",
       .angled = true,
       .broken = true},
      {.file = "toolkit/timer.cpp", .header = "sys/time.h", .angled = true, .broken = true},
      {.file = "toolkit/canvas_text.cpp", .header = "ft2build.h", .angled = true, .broken = true},
      {.file = "brennik/main.cpp", .header = "xcb/xcb.h", .angled = true, .broken = true},
      // Tests and tools are not libraries: they reach into any layer and any backend.
      {.file = "tests/x11/testwin.cpp", .header = "X11/Xlib.h", .angled = true},
      {.file = "tests/x11/x11_test.cpp", .header = "platform/x11/x11_window.h"},
      {.file = "tools/layoutc/layoutc.cpp", .header = "toolkit/stored/form_stream.h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " includes " + c.header);
    const auto why = layering::CheckInclude(c.file, c.header, c.angled);
    EXPECT_EQ(why.has_value(), c.broken) << (why ? *why : std::string("accepted"));
  }
}

TEST(IncludeRules, ReadsTheDirectivesOfASource) {
  const std::string text =
      "// #include \"toolkit/form.h\" in a line comment\n"
      "#include <vector>\n"
      "  #  include   \"toolkit/form.h\"  // the spaces a directive may carry\n"
      "/* a block comment\n"
      "#include <windows.h>\n"
      "*/\n"
      "#include <X11/Xlib.h> /* after the directive */\n"
      "/* before */ #include \"components/info/InfoDlg.h\"\n"
      "#define HEADER \"toolkit/form.h\"\n"
      "const char* s = \"#include <windows.h>\";\n"
      "#include \"gfx/bitmap.h\"\n"
      "#include \"toolkit/unterminated.h\n";
  const auto found = layering::CheckSource("platform/desktop.cpp", text);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].line, 3);
  EXPECT_EQ(found[0].include, "\"toolkit/form.h\"");
  EXPECT_EQ(found[0].file, "platform/desktop.cpp");
  EXPECT_EQ(found[1].line, 7);
  EXPECT_EQ(found[1].include, "<X11/Xlib.h>");
  EXPECT_EQ(found[2].line, 8);
  EXPECT_EQ(found[2].include, "\"components/info/InfoDlg.h\"");
  for (const auto& v : found) EXPECT_FALSE(v.why.empty());
}

TEST(IncludeRules, ChecksOnlyTheLibrariesSources) {
  const struct {
    const char* file;
    bool checked;
  } cases[] = {
      {"gfx/bitmap.cpp", true},
      {"platform/x11/x11_window.h", true},
      {"components/info/info_settings.cpp.in", true},
      {"measure/main.cpp", true},
      {"toolkit/CMakeLists.txt", false},
      {"toolkit/README.md", false},
      {"tests/gfx/bitmap_test.cpp", false},
      {"tools/layoutc/layoutc.cpp", false},
      {"bench/pick_load.cpp", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(layering::IsChecked(c.file), c.checked);
  }
}

}  // namespace
