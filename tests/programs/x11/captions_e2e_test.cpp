// Brennik picks windows whose captions are in other scripts and shows each caption in its
// field as the text engine draws it: with faces that have its characters, joined and ordered
// as it reads (what the text engine's own tests hold it to), not as a row of boxes.
#include <cstdlib>
#include <string>

#include "gfx/image.h"
#include "platform/text_engine.h"
#include "platform/x11/x11_text.h"
#include "program_e2e.h"

namespace programs_e2e {
namespace {

using kest::xtest::ChildProcess;
using kest::xtest::WindowManager;
using kest::xtest::XServer;

// Brennik's caption field: where the form's layout puts it, and its font.
constexpr gfx::Rect kField = gfx::Rect{8, 8, 8 + 121, 8 + 17};

platform::FontSpec FieldFont() {
  platform::FontSpec f;
  f.name = "MS Sans Serif";
  f.height = -11;
  f.bold = true;
  return f;
}

gfx::Image Crop(const gfx::Image& shot, const gfx::Rect& r) {
  gfx::Image out(r.Width(), r.Height());
  for (int y = 0; y < r.Height(); ++y) {
    for (int x = 0; x < r.Width(); ++x) out.SetPixel(x, y, shot.Pixel(r.left + x, r.top + y));
  }
  return out;
}

bool Same(const gfx::Image& a, const gfx::Image& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    }
  }
  return true;
}

// Whether `field` shows `caption` as this process's text engine draws it on the field's
// face, at some text origin near the field's top left.
bool ShowsAsDrawn(platform::x11::FreeTypeTextEngine& engine, const gfx::Image& field,
                  const std::string& caption) {
  const gfx::Color face = field.Pixel(0, 0);
  const gfx::Rect area{1, 0, field.Width() - 1, field.Height()};
  for (int dy = 0; dy <= 4; ++dy) {
    for (int dx = 0; dx <= 3; ++dx) {
      gfx::Image drawn(field.Width(), field.Height());
      drawn.Fill(face);
      engine.Draw(drawn, area, dx, dy, FieldFont(), caption, gfx::kBlack,
                  platform::TextRendering::kAntialiased);
      if (Same(drawn, field)) return true;
    }
  }
  return false;
}

TEST(BrennikOnX11, ShowsCaptionsInEveryScriptAsTheTextEngineDrawsThem) {
  XServer server(WindowManager::kOpenbox);
  ChildProcess brennik({KEST_BRENNIK});
  const unsigned long form = WaitForWindow("Kalvoro");
  ASSERT_NE(form, 0u) << "Brennik's window did not come up";
  ASSERT_TRUE(WaitSettled(form));
  const gfx::Rect client = ClientRect(form);
  const gfx::Rect field = kField.Offset(client.left, client.top);
  const ScratchDir dir;
  platform::x11::FreeTypeTextEngine engine;

  const struct {
    const char* script;
    std::string caption;
  } cases[] = {
      {.script = "Hebrew", .caption = "חלון עברית"},
      {.script = "Arabic", .caption = "نافذة عربية"},
      {.script = "Devanagari", .caption = "हिन्दी खिड़की"},
      {.script = "Chinese", .caption = "中文窗口标题"},
      {.script = "Greek with accents", .caption = "Καλημέρα ω\xCC\x81"},
      {.script = "mixed", .caption = "Ab שלום سلام 日本"},
  };
  User user;
  std::size_t n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    ChildProcess testwin({KEST_TESTWIN, "--caption", c.caption, "--x", "20", "--y", "40"});
    ASSERT_TRUE(testwin.WaitFor("ready", 10000ms));
    auto ids = TestwinWindows(testwin);
    ASSERT_TRUE(ids.count("main"));
    const gfx::Point target = CentreOf(ClientRect(ids["main"]));
    const std::string shot_file = dir + "caption-" + std::to_string(n++) + ".bmp";
    user.MoveTo({client.left + 48 + 20, client.top + 88 + 20});  // the Window button's face
    user.Press();
    user.MoveTo(target);
    user.Release();
    const gfx::Image shot = CaptureWhen(shot_file, [&](const gfx::Image& s) {
      return ShowsAsDrawn(engine, Crop(s, field), c.caption);
    });
    EXPECT_TRUE(ShowsAsDrawn(engine, Crop(shot, field), c.caption))
        << "the field does not show the caption as drawn (captures in " << dir << ")";
    // The picture for the manual, when asked for: the last caption, all its scripts.
    if (const char* keep = std::getenv("KEST_CAPTIONS_SHOT"); keep && n == std::size(cases)) {
      CaptureScreen(keep);
    }
  }
}

}  // namespace
}  // namespace programs_e2e
