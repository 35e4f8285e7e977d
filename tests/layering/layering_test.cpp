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

TEST(IncludeRules, LayersFloorsBackendsAndSystemHeaders) {
  const IncludeCase cases[] = {
      // Down or sideways within a layer is fine; every library may use base/.
      {.file = "base/utf8.cpp", .header = "base/utf8.h"},
      {.file = "gfx/bmp.cpp", .header = "base/le_bytes.h"},
      {.file = "platform/x11/x11_text.cpp", .header = "base/utf8.h"},
      {.file = "toolkit/model/component.cpp", .header = "base/ascii.h"},
      {.file = "components/info/InfoDlg.cpp", .header = "base/utf8.h"},
      {.file = "measure/Measure1.cpp", .header = "base/ascii.h"},
      {.file = "toolkit/forms/form.cpp", .header = "platform/native_window.h"},
      {.file = "toolkit/controls/label.cpp", .header = "toolkit/graphics/graphics.h"},
      {.file = "components/info/InfoDlg.cpp", .header = "components/info/marquee.h"},
      {.file = "components/info/InfoDlg.h", .header = "toolkit/controls/label.h"},
      {.file = "brennik/main.cpp", .header = "components/info/InfoDlg.h"},
      {.file = "brennik/main.cpp", .header = "components/hemisphere/Hemibtn.h"},
      {.file = "brennik/main.cpp", .header = "brennik/Brennik1.h"},
      {.file = "platform/fake/fake_desktop.cpp", .header = "platform/common/saturated.h"},
      {.file = "platform/win32/resources/resources_win32.cpp",
       .header = "platform/embedded/resource_images.h"},
      {.file = "platform/x11/x11_window.cpp", .header = "platform/x11/x11_window.h"},
      // A header of the tree between angle brackets is still a header of the tree.
      {.file = "toolkit/forms/form.cpp", .header = "toolkit/model/component.h", .angled = true},
      // Upward, one step and several.
      {.file = "base/utf8.cpp", .header = "gfx/color.h", .broken = true},
      {.file = "base/ascii.h", .header = "toolkit/forms/forms.h", .broken = true},
      {.file = "base/utf8.cpp", .header = "toolkit/forms/forms.h", .angled = true, .broken = true},
      {.file = "gfx/image.cpp", .header = "platform/types.h", .broken = true},
      {.file = "gfx/image.cpp", .header = "toolkit/graphics/graphics.h", .broken = true},
      {.file = "platform/x11/x11_text.cpp",
       .header = "toolkit/graphics/graphics.h",
       .broken = true},
      {.file = "platform/desktop.h", .header = "toolkit/forms/control.h", .broken = true},
      {.file = "toolkit/forms/form.cpp", .header = "components/info/InfoDlg.h", .broken = true},
      {.file = "toolkit/controls/menus.cpp", .header = "brennik/Brennik1.h", .broken = true},
      {.file = "components/hemisphere/Hemibtn.cpp", .header = "measure/Measure1.h", .broken = true},
      // The toolkit's floors: model < stored; graphics on model; forms on model, graphics and
      // stored; controls on all of them.
      {.file = "toolkit/stored/form_reader.cpp", .header = "toolkit/model/component.h"},
      {.file = "toolkit/graphics/font.cpp", .header = "toolkit/model/colors.h"},
      {.file = "toolkit/forms/form.cpp", .header = "toolkit/stored/form_loader.h"},
      {.file = "toolkit/forms/control.h", .header = "toolkit/graphics/graphics.h"},
      {.file = "toolkit/controls/label.cpp", .header = "toolkit/stored/form_stream.h"},
      {.file = "toolkit/controls/menus.cpp", .header = "toolkit/forms/forms.h"},
      {.file = "toolkit/model/component.cpp", .header = "toolkit/controls/label.h", .broken = true},
      {.file = "toolkit/model/component.cpp",
       .header = "toolkit/stored/form_stream.h",
       .broken = true},
      {.file = "toolkit/model/class_info.h",
       .header = "toolkit/graphics/graphics.h",
       .broken = true},
      {.file = "toolkit/model/colors.cpp", .header = "toolkit/forms/forms.h", .broken = true},
      {.file = "toolkit/stored/form_reader.cpp",
       .header = "toolkit/graphics/graphics.h",
       .broken = true},
      {.file = "toolkit/stored/form_loader.cpp",
       .header = "toolkit/forms/control.h",
       .broken = true},
      {.file = "toolkit/graphics/canvas.cpp",
       .header = "toolkit/forms/application.h",
       .broken = true},
      {.file = "toolkit/graphics/graphics.h", .header = "toolkit/forms/control.h", .broken = true},
      {.file = "toolkit/graphics/font.cpp",
       .header = "toolkit/stored/form_stream.h",
       .broken = true},
      {.file = "toolkit/graphics/font.cpp", .header = "toolkit/controls/label.h", .broken = true},
      {.file = "toolkit/forms/control.cpp", .header = "toolkit/controls/menus.h", .broken = true},
      // A toolkit path outside its rooms has no floor, on either side of the include.
      {.file = "toolkit/forms/form.cpp", .header = "toolkit/form.h", .broken = true},
      {.file = "toolkit/forms/form.cpp", .header = "toolkit/extras/grid.h", .broken = true},
      {.file = "toolkit/extras/grid.cpp", .header = "toolkit/model/component.h", .broken = true},
      {.file = "components/info/InfoDlg.h", .header = "toolkit/form.h", .broken = true},
      // Components stand side by side, as do the programs.
      {.file = "components/hemisphere/Hemibtn.cpp",
       .header = "components/info/InfoDlg.h",
       .broken = true},
      {.file = "components/info/InfoDlg.cpp",
       .header = "components/hemisphere/Hemibtn.h",
       .broken = true},
      {.file = "components/loose.h", .header = "components/info/InfoDlg.h", .broken = true},
      {.file = "measure/Measure1.cpp", .header = "brennik/Brennik1.h", .broken = true},
      {.file = "brennik/Brennik1.cpp", .header = "measure/Measure1.h", .broken = true},
      // A header of the tree is named from the root: another spelling would be found through the
      // file's own folder or the root without the check knowing where it lies.
      {.file = "toolkit/graphics/canvas.cpp", .header = "../forms/forms.h", .broken = true},
      {.file = "platform/desktop.h", .header = "x11/x11_window.h", .broken = true},
      {.file = "toolkit/graphics/canvas.cpp", .header = "canvas_clip.h", .broken = true},
      {.file = "base/utf8.cpp", .header = "X11/Xlib.h", .broken = true},
      // A backend's headers stay in the backend.
      {.file = "toolkit/forms/form.cpp", .header = "platform/x11/x11_window.h", .broken = true},
      {.file = "toolkit/forms/form.cpp", .header = "platform/fake/fake_platform.h", .broken = true},
      {.file = "components/info/system_figures.cpp",
       .header = "platform/x11/x11_figures.h",
       .broken = true},
      {.file = "platform/common/shell_address.cpp",
       .header = "platform/win32/win32_dwm.h",
       .broken = true},
      {.file = "platform/fake/fake_text_engine.cpp",
       .header = "platform/x11/x11_text.h",
       .broken = true},
      {.file = "platform/x11/x11_window.cpp",
       .header = "platform/win32/win32_window.h",
       .broken = true},
      // A window system's headers stay in their backend; the C and C++ libraries and the
      // compiler's intrinsics go anywhere.
      {.file = "platform/win32/win32_window.cpp", .header = "windows.h", .angled = true},
      {.file = "platform/win32/win32_shell.cpp", .header = "ShellAPI.h", .angled = true},
      {.file = "platform/x11/x11_window.cpp", .header = "X11/Xlib.h", .angled = true},
      {.file = "platform/x11/x11_event_loop.cpp", .header = "poll.h", .angled = true},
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
      {.file = "platform/x11/x11_event_loop.h", .header = "poll.h", .angled = true},
      {.file = "gfx/math.h", .header = "emmintrin.h", .angled = true},
      {.file = "base/utf8.cpp", .header = "string_view", .angled = true},
      {.file = "toolkit/forms/timer.cpp", .header = "chrono", .angled = true},
      {.file = "toolkit/forms/random.cpp", .header = "time.h", .angled = true},
      {.file = "base/utf8.cpp", .header = "X11/Xlib.h", .angled = true, .broken = true},
      {.file = "base/le_bytes.h", .header = "windows.h", .angled = true, .broken = true},
      {.file = "toolkit/forms/form.cpp", .header = "windows.h", .angled = true, .broken = true},
      {.file = "toolkit/forms/form.cpp", .header = "Windows.h", .angled = true, .broken = true},
      {.file = "toolkit/controls/label.cpp",
       .header = "X11/Xlib.h",
       .angled = true,
       .broken = true},
      {.file = "gfx/image.cpp", .header = "wingdi.h", .angled = true, .broken = true},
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
      {.file = "toolkit/forms/timer.cpp", .header = "sys/time.h", .angled = true, .broken = true},
      {.file = "toolkit/graphics/canvas_text.cpp",
       .header = "ft2build.h",
       .angled = true,
       .broken = true},
      {.file = "brennik/main.cpp", .header = "xcb/xcb.h", .angled = true, .broken = true},
      // Tests and tools are not libraries: they reach into any layer and any backend.
      {.file = "tests/x11/testwin.cpp", .header = "X11/Xlib.h", .angled = true},
      {.file = "tests/x11/x11_test.cpp", .header = "platform/x11/x11_window.h"},
      {.file = "tools/layoutc/layoutc.cpp", .header = "toolkit/stored/form_stream.h"},
      {.file = "tools/layering/main.cpp", .header = "include_rules.h"},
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
      {"base/utf8.cpp", true},
      {"base/le_bytes.h", true},
      {"gfx/image.cpp", true},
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
