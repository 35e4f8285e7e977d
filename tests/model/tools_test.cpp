// layoutc and embed as the build runs them: files in, files out, and nothing written when
// the input is at fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "embed.h"
#include "fixtures.h"
#include "gfx/bmp.h"
#include "layoutc.h"
#include "sample.h"
#include "toolkit/stored/form_stream.h"
#include "toolkit/stored/layout_source.h"

namespace {

namespace fs = std::filesystem;

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kest-model-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "pics");
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static void Write(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  int Layoutc(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return layoutc::Run(args, registry_, out_, err_);
  }

  fs::path dir_;
  tk::ClassRegistry registry_ = fx::Registry(false);
  std::ostringstream out_, err_;
};

std::string SampleWithPictureIn(const std::string& sub) {
  std::string s = fx::kSampleSource;
  s.replace(s.find("glyph.bmp"), 9, sub + "/glyph.bmp");
  return s;
}

TEST_F(ToolsTest, LayoutcWritesTheStreamAndADepfile) {
  Write(dir_ / "form.layout", SampleWithPictureIn("pics"));
  Write(dir_ / "pics" / "glyph.bmp", gfx::WriteBmp(fx::SampleGlyph()));
  const fs::path out = dir_ / "form.kfrm";
  const fs::path dep = dir_ / "form.kfrm.d";
  ASSERT_EQ(Layoutc({(dir_ / "form.layout").string(), out.string(), "--depfile", dep.string()}), 0)
      << err_.str();
  const std::string stream = Read(out);
  const auto expected =
      tk::layout::Compile(SampleWithPictureIn("pics"), "x", registry_, [](const std::string&) {
        return gfx::WriteBmp(fx::SampleGlyph());
      }).stream;
  EXPECT_EQ(stream, std::string(expected.begin(), expected.end()));
  const std::string deps = Read(dep);
  EXPECT_NE(deps.find("form.kfrm:"), std::string::npos) << deps;
  EXPECT_NE(deps.find("form.layout"), std::string::npos) << deps;
  EXPECT_NE(deps.find("pics/glyph.bmp"), std::string::npos) << deps;
  EXPECT_FALSE(fs::exists(dir_ / "form.kfrm.tmp"));

  ASSERT_EQ(Layoutc({"--dump", out.string()}), 0) << err_.str();
  EXPECT_NE(out_.str().find("object OK: TWidget"), std::string::npos) << out_.str();
}

TEST_F(ToolsTest, LayoutcLeavesTheOldOutputWhenTheSourceIsWrong) {
  Write(dir_ / "bad.layout", "object F: TForm1(TBox)\n  Width = wide\nend\n");
  const fs::path out = dir_ / "bad.kfrm";
  Write(out, std::string("old"));
  EXPECT_EQ(Layoutc({(dir_ / "bad.layout").string(), out.string()}), 1);
  EXPECT_NE(err_.str().find("bad.layout:2:11: Width: an integer expected"), std::string::npos)
      << err_.str();
  EXPECT_EQ(Read(out), "old");
  EXPECT_FALSE(fs::exists(dir_ / "bad.kfrm.tmp"));
}

TEST_F(ToolsTest, LayoutcRefusesPicturesOutsideTheRelativeRule) {
  std::string s = fx::kSampleSource;
  const std::string absolute = (dir_ / "pics" / "glyph.bmp").generic_string();
  s.replace(s.find("glyph.bmp"), 9, absolute);
  Write(dir_ / "abs.layout", s);
  EXPECT_EQ(Layoutc({(dir_ / "abs.layout").string(), (dir_ / "abs.kfrm").string()}), 1);
  EXPECT_NE(err_.str().find("relative to the source"), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(dir_ / "abs.kfrm"));
}

TEST_F(ToolsTest, LayoutcArgumentsAndMissingFiles) {
  EXPECT_EQ(Layoutc({}), 2);
  EXPECT_EQ(Layoutc({"a", "b", "--deps", "c"}), 2);
  EXPECT_NE(err_.str().find("usage"), std::string::npos);
  EXPECT_EQ(Layoutc({(dir_ / "none.layout").string(), (dir_ / "none.kfrm").string()}), 1);
  EXPECT_NE(err_.str().find("none.layout"), std::string::npos) << err_.str();
  Write(dir_ / "junk.kfrm", std::string("KFRM\x01junk"));
  EXPECT_EQ(Layoutc({"--dump", (dir_ / "junk.kfrm").string()}), 1);
  EXPECT_NE(err_.str().find("offset 5"), std::string::npos) << err_.str();
}

TEST_F(ToolsTest, EmbedChecksEveryInput) {
  Write(dir_ / "pic.bmp", gfx::WriteBmp(fx::SampleGlyph()));
  Write(dir_ / "bad.kfrm", std::string("KFRM\x01"));
  std::ostringstream err;
  const std::string out = (dir_ / "table.cpp").string();
  EXPECT_EQ(embed::Run({out, "bitmap", "100", (dir_ / "pic.bmp").string()}, err), 0) << err.str();
  const std::string table = Read(out);
  EXPECT_NE(table.find("{platform::ResourceKind::kBitmap, \"100\", kData0, 86}"), std::string::npos)
      << table;

  EXPECT_EQ(embed::Run({out, "form", "tform1", (dir_ / "bad.kfrm").string()}, err), 1);
  EXPECT_NE(err.str().find("bad.kfrm"), std::string::npos) << err.str();
  EXPECT_EQ(embed::Run({out, "icon", "MAINICON", (dir_ / "pic.bmp").string()}, err), 1);
  EXPECT_EQ(embed::Run({out, "sound", "X", (dir_ / "pic.bmp").string()}, err), 2);
  EXPECT_EQ(embed::Run({out, "bitmap", "1 0", (dir_ / "pic.bmp").string()}, err), 2);
  EXPECT_EQ(embed::Run({out, "bitmap", "100", (dir_ / "pic.bmp").string(), "bitmap", "100",
                        (dir_ / "pic.bmp").string()},
                       err),
            2);
  EXPECT_EQ(embed::Run({out, "bitmap"}, err), 2);
  EXPECT_EQ(Read(out), table);  // failed runs left the last good table alone
}

TEST(Embed, TableListsNamesInCapitals) {
  const std::string src = embed::Generate({{platform::ResourceKind::kFormStream, "TFORM1", {1, 2}},
                                           {platform::ResourceKind::kIcon, "MAINICON", {}}});
  EXPECT_NE(src.find("kEmbeddedResourceCount = 2"), std::string::npos) << src;
  EXPECT_NE(src.find("\"TFORM1\", kData0, 2"), std::string::npos) << src;
  EXPECT_NE(src.find("\"MAINICON\", kData1, 0"), std::string::npos) << src;
}

}  // namespace
