// The forms' faces are taken from where their packages install them, by file name, and the
// face opened there is checked before it is used: a file there that is not the face it is
// named for is passed over, for the next place or else fontconfig, as if it were not there.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "font_folders.h"
#include "gfx/image.h"
#include "platform/x11/x11_font_file.h"
#include "platform/x11/x11_font_match.h"
#include "platform/x11/x11_text.h"

namespace platform::x11 {
namespace {

namespace fs = std::filesystem;

FontSpec Arial() {
  FontSpec f;
  f.name = "Arial";
  f.height = -13;
  return f;
}

gfx::Image Drawn(FreeTypeTextEngine& engine) {
  gfx::Image img(160, 30);
  img.Fill(gfx::kWhite);
  engine.Draw(img, img.Bounds(), 3, 3, Arial(), "Breite: 1234", gfx::kBlack,
              TextRendering::kAntialiased);
  return img;
}

std::string Bytes(const std::string& path, std::size_t most = std::string::npos) {
  std::ifstream in(path, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return s.substr(0, most);
}

std::string FontconfigFile(const char* name, bool bold) {
  FontMatcher search(FontSource::kSystemSearch);
  const std::vector<FontMatch>& found = search.Find(name, bold, false);
  return found.empty() ? std::string() : found.front().file;
}

class FontPlacesTest : public testing::Test {
 protected:
  void SetUp() override {
    regular_ = FontconfigFile("Arial", false);
    ASSERT_FALSE(regular_.empty());
    // The other faces' checks are covered where no stand-in is installed.
    if (fs::path(regular_).filename() != "LiberationSans-Regular.ttf") {
      GTEST_SKIP() << "no Liberation Sans installed; fontconfig gives " << regular_;
    }
    // Of this process: the sanitizer build's run may run alongside, so may another checkout's.
    root_ = fs::path(testing::TempDir()) / ("font_places_test_" + std::to_string(getpid()));
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // A folder holding `bytes` under the regular face's file name.
  std::string Place(const std::string& name, const std::string& bytes) {
    const fs::path dir = root_ / name;
    fs::create_directories(dir);
    std::ofstream(dir / "LiberationSans-Regular.ttf", std::ios::binary) << bytes;
    return dir.string() + "/";
  }

  std::string regular_;
  fs::path root_;
};

TEST_F(FontPlacesTest, AFileThatIsNotTheFaceItIsNamedForIsPassedOver) {
  const std::string sans = FontconfigFile("DejaVu Sans", false);
  const std::string bold = FontconfigFile("Arial", true);
  ASSERT_FALSE(sans.empty());
  ASSERT_FALSE(bold.empty());
  const std::string usual = fs::path(regular_).parent_path().string() + "/";
  FreeTypeTextEngine plain;
  const gfx::Image want = Drawn(plain);
  struct Case {
    const char* what;
    std::string bytes;
    bool fits;  // the face it is named for
  };
  const Case cases[] = {
      {.what = "the face itself", .bytes = Bytes(regular_), .fits = true},
      {.what = "no font at all", .bytes = "Keine Schrift.\n", .fits = false},
      {.what = "cut short", .bytes = Bytes(regular_, 300), .fits = false},
      {.what = "another family", .bytes = Bytes(sans), .fits = false},
      {.what = "its bold face", .bytes = Bytes(bold), .fits = false},
  };
  for (const Case& c : cases) {
    for (bool then_usual : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (then_usual ? ", the usual place next" : ", alone"));
      const std::string odd = Place(c.what, c.bytes);
      std::vector<std::string> folders = {odd};
      if (then_usual) folders.push_back(usual);
      FreeTypeTextEngine engine(FontSource::kSystem, folders);
      EXPECT_EQ(engine.ResolvedFamily(Arial()), "Liberation Sans");
      // Only when no place holds the face does fontconfig have to start.
      EXPECT_EQ(engine.SearchStarted(), !c.fits && !then_usual);
      EXPECT_TRUE(Drawn(engine) == want);
      // Another size of the font asks no place again.
      FontSpec larger = Arial();
      larger.height = -20;
      EXPECT_EQ(engine.ResolvedFamily(larger), "Liberation Sans");
      EXPECT_EQ(engine.SearchStarted(), !c.fits && !then_usual);
    }
  }
}

// How many times the file at `path` is opened while `run` runs, as the kernel reports it.
template <typename Run>
int OpensOf(const std::string& path, Run run) {
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(fd, 0);
  if (fd < 0) return -1;
  // The closes are watched too: the kernel folds an event into the same one before it, unread.
  EXPECT_GE(inotify_add_watch(fd, path.c_str(), IN_OPEN | IN_CLOSE), 0);
  run();
  int opens = 0;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      opens += (e->mask & IN_OPEN) != 0;
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
  close(fd);
  return opens;
}

// A face from its usual place is opened once, checked and used as it is, whatever sizes of it
// are drawn; one that is not the face it is named for is opened once too, for the check.
TEST_F(FontPlacesTest, AFaceIsOpenedOnce) {
  const std::string sans = FontconfigFile("DejaVu Sans", false);
  ASSERT_FALSE(sans.empty());
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {.what = "the face itself", .bytes = Bytes(regular_)},
      {.what = "another family", .bytes = Bytes(sans)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = Place(c.what, c.bytes);
    const int opens = OpensOf(folder + "LiberationSans-Regular.ttf", [&] {
      FreeTypeTextEngine engine(FontSource::kSystem, {folder});
      Drawn(engine);
      FontSpec larger = Arial();
      larger.height = -20;
      EXPECT_GT(engine.Measure(larger, "Breite").width, 0);
    });
    EXPECT_EQ(opens, 1);
  }
}

// The matcher only names the files: opening and checking them is left to the engine, so a
// face is opened once, by what keeps it.
TEST_F(FontPlacesTest, TheMatcherNamesUsualPlacesUncheckedAndSearchesWhenAllAreRejected) {
  const std::string first = Place("first", "Keine Schrift.\n");
  const std::string second = Place("second", "Auch keine.\n");
  FontMatcher matcher(FontSource::kSystem, {first, second});
  std::vector<FontMatch> found = matcher.Find("Arial", false, false);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].file, first + "LiberationSans-Regular.ttf");
  EXPECT_EQ(found[1].file, second + "LiberationSans-Regular.ttf");
  EXPECT_FALSE(found[0].checked);
  EXPECT_EQ(found[0].family, "Liberation Sans");
  EXPECT_FALSE(matcher.SearchStarted());

  matcher.Reject("Arial", false, false, found[0]);
  ASSERT_EQ(matcher.Find("Arial", false, false).size(), 1u);
  EXPECT_EQ(matcher.Find("Arial", false, false).front().file, found[1].file);
  EXPECT_FALSE(matcher.SearchStarted());

  matcher.Reject("Arial", false, false, found[1]);
  EXPECT_TRUE(matcher.SearchStarted());
  const std::vector<FontMatch>& searched = matcher.Find("Arial", false, false);
  ASSERT_FALSE(searched.empty());
  EXPECT_EQ(searched.front().file, regular_);
  for (const FontMatch& m : searched) EXPECT_TRUE(m.checked) << m.file;
  // A face fontconfig found is not the caller's to reject.
  matcher.Reject("Arial", false, false, searched.front());
  EXPECT_EQ(matcher.Find("Arial", false, false).front().file, regular_);
}

// The face a matcher settles on, checked as the text engine checks it: each unchecked
// candidate opened and, when it is not the face it is named for, rejected.
FontMatch Settle(FontMatcher& matcher, FT_Library library, const std::string& name, bool bold,
                 bool italic) {
  for (;;) {
    const std::vector<FontMatch>& found = matcher.Find(name, bold, italic);
    if (found.empty()) return {};
    FontMatch m = found.front();
    if (m.checked) return m;
    FontFile file(m.file);
    FT_Face face = nullptr;
    const bool fits = file.Open(library, m.index, &face) == 0 && FontMatcher::Fits(m, face);
    if (face) FT_Done_Face(face);
    if (fits) return m;
    matcher.Reject(name, bold, italic, m);
  }
}

// With either generation of the stand-in faces installed, both (an office suite pulls in the
// older one beside the desktop's newer one) or neither, the faces found in their usual places
// are the very ones fontconfig picks, and fontconfig starts only for a face that is not there.
TEST(FontMatcherTest, UsualPlacesGiveFontconfigsChoiceAndSpareItsStart) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  struct Installed {
    const char* what;
    bool older;
    bool newer;
  };
  const Installed installs[] = {
      {.what = "newer generation", .older = false, .newer = true},
      {.what = "both generations", .older = true, .newer = true},
      {.what = "older generation", .older = true, .newer = false},
      {.what = "neither", .older = false, .newer = false},
  };
  struct Case {
    const char* name;
    bool bold;
    bool italic;
    bool stand_in;  // a face of the stand-ins' families, found in its usual place
  };
  const Case cases[] = {
      {.name = "MS Sans Serif", .bold = false, .italic = false, .stand_in = true},
      {.name = "MS Sans Serif", .bold = true, .italic = false, .stand_in = true},
      {.name = "Arial", .bold = false, .italic = false, .stand_in = true},
      {.name = "Arial", .bold = true, .italic = false, .stand_in = true},
      {.name = "arial", .bold = true, .italic = true, .stand_in = true},
      {.name = "Times New Roman", .bold = false, .italic = false, .stand_in = true},
      {.name = "Times New Roman", .bold = false, .italic = true, .stand_in = true},
      {.name = "Courier New", .bold = false, .italic = false, .stand_in = true},
      {.name = "Wingdings", .bold = false, .italic = false, .stand_in = false},
      {.name = "4", .bold = true, .italic = false, .stand_in = false},
  };
  int tried = 0;
  for (const Installed& install : installs) {
    SCOPED_TRACE(install.what);
    const FontFolders folders(install.what, install.older, install.newer);
    // scripts/install-deps installs both generations; elsewhere the cases it lacks are left.
    if (!folders.Complete()) continue;
    ++tried;
    FontMatcher search(FontSource::kSystemSearch);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
      FontMatcher usual(FontSource::kSystem, folders.Usual());
      const FontMatch got = Settle(usual, library, c.name, c.bold, c.italic);
      const FontMatch want = Settle(search, library, c.name, c.bold, c.italic);
      EXPECT_EQ(usual.SearchStarted(), !c.stand_in || (!install.older && !install.newer));
      ASSERT_FALSE(got.file.empty());
      ASSERT_FALSE(want.file.empty());
      EXPECT_EQ(got.file, want.file);
      EXPECT_EQ(got.index, want.index);
      EXPECT_EQ(got.family, want.family);
      EXPECT_EQ(got.bold, want.bold);
      EXPECT_EQ(got.italic, want.italic);
    }
  }
  FT_Done_FreeType(library);
  if (tried < 4) GTEST_SKIP() << "a Liberation generation is not installed: " << tried << " of 4";
}

}  // namespace
}  // namespace platform::x11
