// Brennik as it starts and ends: the form read from its stored layout (with the buttons'
// images as stored, none computed), the window menu, the screen canvas, and the outline that
// never outlives the program.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "brennik_fixture.h"
#include "components/info/InfoDlg.h"
#include "platform/resources.h"
#include "tests/lib/monitor_layouts.h"
#include "toolkit/stored/layout_source.h"

namespace brennik_test {
namespace {

std::vector<std::uint8_t> StoredLayout() {
  const auto data = platform::FindResource(platform::ResourceKind::kFormStream, "TFORM1");
  if (!data) return {};
  return {data->begin(), data->end()};
}

std::vector<std::uint8_t> BmpOf(const tk::TBitmap& b) {
  tk::TMemoryStream s;
  b.SaveToStream(s);
  return s.Data();
}

// Offsets of the whole 32-bit BMP files of `side` x `side` pixels inside a stream, in order.
std::vector<std::size_t> BmpOffsets(const std::vector<std::uint8_t>& stream, int side) {
  const std::uint32_t size = 54u + 4u * side * side;
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i + 54 <= stream.size(); ++i) {
    if (stream[i] != 'B' || stream[i + 1] != 'M') continue;
    std::uint32_t file_size, width;
    std::memcpy(&file_size, &stream[i + 2], 4);
    std::memcpy(&width, &stream[i + 18], 4);
    if (file_size == size && width == static_cast<std::uint32_t>(side) &&
        i + size <= stream.size()) {
      out.push_back(i);
    }
  }
  return out;
}

TEST_F(BrennikForm, StartsAsTheLayoutSaysWithEmptyFields) {
  EXPECT_EQ(form_->Caption(), "Kalvoro");
  // The taskbar entry shows the application title, the same text.
  EXPECT_EQ(fake_.Window(form_->Handle()->Id())->TaskbarTitle(), "Kalvoro");
  EXPECT_EQ(fake_.Window(form_->Handle()->Id())->Caption(), "Kalvoro");
  EXPECT_TRUE(fake_.Window(form_->Handle()->Id())->Style().stay_on_top);
  EXPECT_EQ(form_->ClientWidth(), 137);
  EXPECT_EQ(form_->ClientHeight(), 131);
  EXPECT_EQ(form_->BorderStyle(), tk::bsDialog);
  EXPECT_EQ(form_->FormStyle(), tk::fsStayOnTop);
  EXPECT_EQ(form_->WindowName->Text(), "kein Fenster gewählt");
  EXPECT_TRUE(form_->WindowName->ReadOnly());
  EXPECT_EQ(form_->WindowWidth->Value(), 0);
  EXPECT_EQ(form_->WindowHeight->Value(), 0);
  EXPECT_EQ(form_->WindowWidth->Increment(), 10);
  EXPECT_FALSE(form_->WinTimer->Enabled());
  EXPECT_EQ(form_->WinTimer->Interval(), 1u);
  EXPECT_EQ(form_->Window->Hint(),
            "Fenster auswählen: Maustaste gedrückt haten und den Zeiger auf das Fenster ziehen");
  EXPECT_EQ(form_->Label1->FocusControl(), form_->WindowWidth);
  EXPECT_EQ(form_->Label2->FocusControl(), form_->WindowHeight);
  // Centred on the screen.
  const gfx::Point o = form_->ClientOrigin();
  EXPECT_LE(std::abs(o.x + 137 / 2 - 512), 1);
  EXPECT_LE(std::abs(o.y + 131 / 2 - 384), 20);  // the caption bar shifts the client down
}

// On a desktop of several monitors "the screen" of the centring is the primary monitor.
TEST(BrennikOnSeveralMonitors, TheFormStartsCentredOnThePrimaryMonitor) {
  for (const kest_test::MonitorLayout& layout : kest_test::MonitorLayouts()) {
    SCOPED_TRACE(layout.name);
    const gfx::Rect form = kest_test::MainFormShownOn<brennik::TForm1>(
        layout.monitors, brennik::RegisterProgramClasses, "Kalvoro");
    EXPECT_TRUE(kest_test::WhollyOn(form, layout.Primary().area));
    EXPECT_TRUE(kest_test::CentredOn(form, layout.Primary().area));
  }
}

TEST_F(BrennikForm, FormCreateSetsHintTimeIconAndTheInfoEntry) {
  EXPECT_EQ(app_->HintHidePause(), 4000);
  EXPECT_FALSE(app_->Icon().Empty());
  EXPECT_EQ(form_->Icon().Image(), app_->Icon().Image());
  ExpectTheInfoEntryOnceAtTheEnd();
  EXPECT_EQ(Desk().OpenScreenCanvases(), 1);
}

TEST_F(BrennikForm, TheInfoCommandGoesToTheDefaultHandlingFirstThenOpensTheInfoDialog) {
  // Created as the program creates it, right after the main form.
  auto* info = app_->CreateForm<info::TInfo>();
  auto* window = fake_.Window(form_->Handle()->Id());
  ASSERT_NE(window, nullptr);
  bool open = false;
  fake_.Clock().After(300, [&] {
    open = info->Visible();
    ASSERT_FALSE(window->DefaultHandled().empty());
    EXPECT_EQ(window->DefaultHandled().back(), 0xF200u);
    EXPECT_EQ(info->ApName->Caption(), "Kalvoro");
    EXPECT_EQ(info->ApAge->Caption(), "2002 entwickelt von Tavenor");
    EXPECT_EQ(info->Icon().Image().Pixel(16, 16), app_->Icon().Image().Pixel(16, 16));
    const gfx::Point o = info->ClientOrigin();
    fake_.MoveMouse({o.x + info->OK->Left() + 10, o.y + info->OK->Top() + 10});
    fake_.Click();
  });
  fake_.SendSysCommand(window->Id(), 0xF200);
  EXPECT_TRUE(open);
  EXPECT_FALSE(info->Visible());
  EXPECT_FALSE(app_->Terminated());
  EXPECT_TRUE(window->Visible());
}

TEST_F(BrennikForm, TheButtonsShowTheImagesStoredWithTheForm) {
  const std::vector<std::uint8_t> stream = StoredLayout();
  const std::vector<std::size_t> small = BmpOffsets(stream, 25);
  const std::vector<std::size_t> large = BmpOffsets(stream, 41);
  // OK and Cancel: ImageOut, ImageIn, ImageMask each; Window: its three (its glyph is 32).
  ASSERT_EQ(small.size(), 6u);
  ASSERT_EQ(large.size(), 3u);
  auto stored = [&](std::size_t at, int side) {
    return std::vector<std::uint8_t>(stream.begin() + at,
                                     stream.begin() + at + 54 + 4 * side * side);
  };
  EXPECT_EQ(BmpOf(form_->OK->ImageOut()), stored(small[0], 25));
  EXPECT_EQ(BmpOf(form_->OK->ImageIn()), stored(small[1], 25));
  EXPECT_EQ(BmpOf(form_->OK->ImageMask()), stored(small[2], 25));
  EXPECT_EQ(BmpOf(form_->Cancel->ImageOut()), stored(small[3], 25));
  EXPECT_EQ(BmpOf(form_->Window->ImageOut()), stored(large[0], 41));
  EXPECT_EQ(BmpOf(form_->Window->ImageMask()), stored(large[2], 41));
  EXPECT_TRUE(form_->Window->GlyphValid());
  EXPECT_EQ(form_->Window->Glyph()->Width(), 32);
  EXPECT_FALSE(form_->OK->GlyphValid());
}

TEST_F(BrennikForm, ReadingTheFormComputesNoButtonImage) {
  // A stored image that no computation would give: a marker pixel in the middle of OK's
  // raised image. A form read from that layout must show the marker as it is.
  std::vector<std::uint8_t> stream = StoredLayout();
  const std::vector<std::size_t> small = BmpOffsets(stream, 25);
  ASSERT_FALSE(small.empty());
  const std::size_t pixel = small[0] + 54 + 4 * (12 * 25 + 12);  // bottom-up: row 12 is row 12
  stream[pixel] = 0x12;                                          // blue
  stream[pixel + 1] = 0x34;                                      // green
  stream[pixel + 2] = 0x56;                                      // red
  auto* tampered = new brennik::TForm1(app_.get(), stream);
  EXPECT_EQ(tampered->OK->ImageOut().Image().Pixel(12, 12), 0x123456u);
  EXPECT_EQ(tampered->OK->LastWidth(), 25);
  // Painting the button puts the stored pixel on the form, where the face is.
  tampered->AfterConstruction();
  tampered->Show();
  app_->ProcessMessages();
  const gfx::Point at{tampered->OK->Left() + 12, tampered->OK->Top() + 12};
  EXPECT_EQ(tampered->BackBuffer().Pixel(at.x, at.y), 0x123456u);
  tampered->Release();
  app_->ProcessMessages();
}

TEST_F(BrennikForm, TheLabelsAcceleratorsMoveTheFocusToTheirFields) {
  fake_.PressKey('H', platform::kAltKey);
  Run();
  EXPECT_TRUE(form_->WindowHeight->Focused());
  fake_.PressKey('B', platform::kAltKey);
  Run();
  EXPECT_TRUE(form_->WindowWidth->Focused());
}

// The layout source with one object left out, compiled as the build compiles it.
std::vector<std::uint8_t> LayoutWithout(const std::string& object,
                                        const tk::ClassRegistry& classes) {
  const std::string dir = KEST_LAYOUT_DIR;
  std::ifstream in(dir + "TForm1.layout");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t from = text.find("  object " + object + ":");
  const std::size_t to = text.find("\n  end\n", from);
  if (from == std::string::npos || to == std::string::npos) return {};
  text.erase(from, to + 7 - from);
  auto load = [&](const std::string& file) {
    std::ifstream f(dir + file, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(f)),
                                     std::istreambuf_iterator<char>());
  };
  return tk::layout::Compile(text, "TForm1.layout", classes, load).stream;
}

TEST_F(BrennikForm, ADamagedStoredLayoutIsRefusedWithItsReason) {
  const std::vector<std::uint8_t> stream = StoredLayout();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"empty", {}, ""},
      {"cut in half", {stream.begin(), stream.begin() + stream.size() / 2}, ""},
      {"without the timer", LayoutWithout("WinTimer", app_->Classes()), "TTimer WinTimer"},
      {"without the OK button", LayoutWithout("OK", app_->Classes()), "THemisphereButton OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int forms_before = app_->GetScreen().FormCount();
    try {
      new brennik::TForm1(app_.get(), c.bytes);
      ADD_FAILURE() << "a damaged layout made a form";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    EXPECT_EQ(app_->GetScreen().FormCount(), forms_before);
  }
  // The running form is untouched by the failed ones.
  EXPECT_EQ(Desk().OpenScreenCanvases(), 1);
}

TEST_F(BrennikForm, EndingGivesTheScreenBack) {
  EndProgram();
  EXPECT_EQ(Desk().OpenScreenCanvases(), 0);
}

TEST_F(BrennikForm, ClosingWhileTheWindowButtonIsHeldErasesTheOutline) {
  Desk().AddWindow({.rect = {40, 40, 342, 261}, .caption = "Testfenster"});
  const gfx::Image before = Screen();
  PressWindowButton();
  DragTo({100, 100});
  ASSERT_NE(Screen(), before);
  // Alt+F4 while the button is still held.
  fake_.RequestClose(form_->Handle()->Id());
  Run();
  EndProgram();
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(Desk().OpenScreenCanvases(), 0);
}

}  // namespace
}  // namespace brennik_test
