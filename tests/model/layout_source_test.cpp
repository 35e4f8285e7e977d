// Layout sources: what the text means, and faults reported at their line and column.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "sample.h"
#include "toolkit/stored/form_stream.h"
#include "toolkit/stored/layout_source.h"

namespace {

using tk::layout::SourceValue;

tk::form::StoredObject CompileText(const std::string& text) {
  return tk::form::DecodeStream(
      tk::layout::Compile(text, "t.layout", fx::Registry(false), fx::SampleFiles()).stream);
}

tk::Value Prop(const tk::form::StoredObject& o, const std::string& name) {
  for (const auto& [n, v] : o.properties) {
    if (n == name) return v.value;
  }
  return tk::Value();
}

TEST(LayoutSource, ParsesValuesOfEveryForm) {
  const auto root = tk::layout::Parse(R"(object A: TBox
  // a comment
  X = -0x10
  Y = $8000000F
  Z = 2.5e-1
  S = "a\tb\\c\u{1F600}" + "d"
  L = [p, "q", 3]
  P = picture("sub/x.bmp")
  E = []
end
)",
                                      "t.layout");
  ASSERT_EQ(root.assignments.size(), 7u);
  EXPECT_EQ(root.assignments[0].value.integer, -16);
  EXPECT_TRUE(root.assignments[1].value.hex);
  EXPECT_EQ(root.assignments[1].value.integer, 0x8000000F);
  EXPECT_DOUBLE_EQ(root.assignments[2].value.real, 0.25);
  EXPECT_EQ(root.assignments[3].value.text,
            "a\tb\\c\xF0\x9F\x98\x80"
            "d");
  ASSERT_EQ(root.assignments[4].value.items.size(), 3u);
  EXPECT_EQ(root.assignments[4].value.items[1].kind, SourceValue::Kind::kString);
  EXPECT_EQ(root.assignments[5].value.kind, SourceValue::Kind::kPicture);
  EXPECT_EQ(root.assignments[5].value.text, "sub/x.bmp");
  EXPECT_TRUE(root.assignments[6].value.items.empty());
  EXPECT_EQ(root.assignments[2].pos.line, 5);
  EXPECT_EQ(root.assignments[2].pos.column, 3);
}

TEST(LayoutSource, FontPartsSetsAndColoursMeanWhatTheySay) {
  const auto root = CompileText(R"(object F: TForm1(TBox)
  object W: TWidget
    Face = $80000005
    Icons = [biC, biB]
    Font.Height = -24
    Font.Style = [fsItalic]
    Font.Pitch = fpFixed
    Font.Charset = SYMBOL_CHARSET
    Size = 2
  end
  object V: TWidget
    Face = clYellow
    Atten = 2
  end
end
)");
  const auto& w = root.children.at(0);
  EXPECT_EQ(Prop(w, "Face"), tk::Value(std::int64_t{tk::clWindow}));
  EXPECT_EQ(Prop(w, "Icons"), tk::Value(std::vector<std::string>{"biB", "biC"}));
  const auto font = std::get<tk::FontAttrs>(Prop(w, "Font"));
  EXPECT_EQ(font.height, -24);
  EXPECT_TRUE(font.italic);
  EXPECT_FALSE(font.bold);
  EXPECT_EQ(font.pitch, 2);
  EXPECT_EQ(font.charset, 2);
  EXPECT_EQ(font.name, "MS Sans Serif");  // the component's own, not given in the source
  EXPECT_EQ(Prop(root.children.at(1), "Face"), tk::Value(std::int64_t{tk::clYellow}));
  EXPECT_EQ(Prop(root.children.at(1), "Atten"), tk::Value(2.0));
}

struct Fault {
  const char* source;
  int line;
  int column;
  const char* message;
};

TEST(LayoutSource, FaultsNameTheirPlace) {
  const Fault faults[] = {
      // Text.
      {"object F: TForm1(TBox)\n  Caption = \"open\nend\n", 2, 13, "unterminated string"},
      {"object F: TForm1(TBox)\n  Caption = \"\\q\"\nend\n", 2, 14, "unknown escape \\q"},
      {"object F: TForm1(TBox)\n  Width = 12abc\nend\n", 2, 13, "malformed number"},
      {"object F: TForm1(TBox)\n  Width = 99999999999999999999\nend\n", 2, 11, "number too large"},
      {"object F: TForm1(TBox)\n  Width = ; \nend\n", 2, 11, "unexpected character ';'"},
      {"object F: TForm1(TBox)\n  Width 3\nend\n", 2, 9, "'=' expected, found a number"},
      {"object F: TForm1(TBox)\n  Width = 3\n", 3, 1, "found the end of the file"},
      {"object F: TForm1(TBox)\nend\nobject G: TBox\nend\n", 3, 1, "text after the root"},
      {"object F: TForm1(TBox)\n  Caption = \"\xC3\"\nend\n", 2, 1, "not valid UTF-8"},
      // Meaning.
      {"object F: TForm1\nend\n", 1, 1, "unknown class 'TForm1' (a program's form class"},
      {"object F: TForm1(TFormX)\nend\n", 1, 1, "unknown class 'TFormX'"},
      {"object F: TForm1(TBox)\n  object B: TBox(TNode)\n  end\nend\n", 2, 3,
       "only the root object may name a class"},
      {"object F: TForm1(TBox)\n  object N: TNode\n  end\nend\n", 2, 3,
       "class TNode cannot be created"},
      {"object F: TForm1(TBox)\n  Colour = clRed\nend\n", 2, 3,
       "unknown property 'Colour' of 'F' (class TBox)"},
      {"object F: TForm1(TBox)\n  Width = 1\n  Width = 2\nend\n", 3, 3, "Width is set twice"},
      {"object F: TForm1(TBox)\n  Width = \"wide\"\nend\n", 2, 11, "an integer expected"},
      {"object F: TForm1(TBox)\n  Width = 3.5\nend\n", 2, 11, "an integer expected"},
      {"object F: TForm1(TBox)\n  Color = clOrange\nend\n", 2, 11, "unknown colour 'clOrange'"},
      {"object F: TForm1(TBox)\n  Color = 0x100000000\nend\n", 2, 11, "not a colour value"},
      {"object F: TForm1(TBox)\n  Width = 0x80000000\nend\n", 2, 3, "out of range"},
      {"object F: TForm1(TBox)\n  object W: TWidget\n    Bevel = bvSunken\n  end\nend\n", 3, 13,
       "one of bvNone, bvLowered, bvRaised expected"},
      {"object F: TForm1(TBox)\n  object W: TWidget\n    Flag = yes\n  end\nend\n", 3, 12,
       "True or False expected"},
      {"object F: TForm1(TBox)\n  object W: TWidget\n    Icons = [biA, biA]\n  end\nend\n", 3, 19,
       "biA given twice"},
      {"object F: TForm1(TBox)\n  object W: TWidget\n    Font = \"Arial\"\n  end\nend\n", 3, 5,
       "Font is set through its parts"},
      {"object F: TForm1(TBox)\n  object W: TWidget\n    Font.Size = 3\n  end\nend\n", 3, 5,
       "a font has no Size"},
      {"object F: TForm1(TBox)\n  object W: TWidget\n    Glyph = picture(\"none.bmp\")\n  end\n"
       "end\n",
       3, 13, "cannot read none.bmp"},
      // A widget computes a square image of its size: too many pixels, though each side
      // alone would do, is a fault of the layout, not a failed allocation.
      {"object F: TForm1(TBox)\n  object W: TWidget\n    Size = 9000\n  end\nend\n", 1, 1,
       "computing the stored data of W: image of 9000 x 9000 pixels is too large"},
      {"object F: TForm1(TBox)\n  object W: TWidget\n    Buddy = Nobody\n  end\nend\n", 3, 5,
       "unknown component 'Nobody' for Buddy of 'W'"},
      {"object F: TForm1(TBox)\n  object W: TWidget\n  end\n  object w: TBox\n  end\nend\n", 4, 3,
       "a second component named 'w'"},
      {"object F: TForm1(TBox)\n  object W: TWidget\n    object B: TBox\n    end\n  end\nend\n", 3,
       5, "placing 'B' in 'W'"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.source);
    try {
      tk::layout::Compile(f.source, "t.layout", fx::Registry(false), fx::SampleFiles());
      ADD_FAILURE() << "accepted";
    } catch (const tk::LayoutSourceError& e) {
      EXPECT_EQ(e.Line(), f.line) << e.what();
      EXPECT_EQ(e.Column(), f.column) << e.what();
      EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("t.layout:", 0), 0u) << e.what();
    }
  }
}

TEST(LayoutSource, AStreamThatWouldNotReadBackFailsTheCompile) {
  // A widget of size 0 computes an image of no pixels, whose BMP its own reader refuses: the
  // program could not read the form, so the layout compiler must not hand it out.
  try {
    tk::layout::Compile("object F: TForm1(TBox)\n  object W: TWidget\n    Size = 0\n  end\nend\n",
                        "t.layout", fx::Registry(false), fx::SampleFiles());
    FAIL() << "accepted";
  } catch (const tk::LayoutSourceError& e) {
    EXPECT_NE(std::string(e.what()).find("does not read back"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("reading an extra value of 'W'"), std::string::npos)
        << e.what();
  }
}

TEST(LayoutSource, AFailedBuildFreesWhatItMade) {
  const int live = fx::Census::Live();
  EXPECT_THROW(tk::layout::Compile(
                   "object F: TForm1(TBox)\n  object A: TWidget\n  end\n  object B: TWidget\n"
                   "    Buddy = Nobody\n  end\nend\n",
                   "t.layout", fx::Registry(false), fx::SampleFiles()),
               tk::LayoutSourceError);
  EXPECT_EQ(fx::Census::Live(), live);
}

TEST(LayoutSource, ColumnsCountCharactersNotBytes) {
  try {
    tk::layout::Compile("object F: TForm1(TBox)\n  Caption = \"Größe\" ;\nend\n", "t.layout",
                        fx::Registry(false), fx::SampleFiles());
    FAIL() << "accepted";
  } catch (const tk::LayoutSourceError& e) {
    EXPECT_EQ(e.Line(), 2);
    EXPECT_EQ(e.Column(), 21) << e.what();  // after the 7-character string, not its 9 bytes
  }
}

}  // namespace
