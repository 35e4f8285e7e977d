// Source -> stream -> components -> stream; order, loading flag, defaults, extra values,
// handlers and references.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures.h"
#include "gfx/bmp.h"
#include "sample.h"
#include "toolkit/stored/form_reader.h"
#include "toolkit/stored/form_stream.h"
#include "toolkit/stored/form_writer.h"
#include "toolkit/stored/layout_source.h"

namespace {

using tk::form::StoredObject;

std::vector<std::uint8_t> CompileSample() {
  return tk::layout::Compile(fx::kSampleSource, "sample.layout", fx::Registry(false),
                             fx::SampleFiles())
      .stream;
}

std::vector<std::string> PropertyNames(const StoredObject& o) {
  std::vector<std::string> names;
  for (const auto& [name, value] : o.properties) names.push_back(name);
  return names;
}

std::vector<std::string> ExtraNames(const StoredObject& o) {
  std::vector<std::string> names;
  for (const auto& x : o.extras) names.push_back(x.name);
  return names;
}

TEST(FormStream, SourceToStreamToComponentsToStreamIsByteIdentical) {
  const std::vector<std::uint8_t> first = CompileSample();
  const tk::ClassRegistry registry = fx::Registry(true);

  auto made = tk::ReadNewForm(first, registry);
  EXPECT_EQ(tk::WriteForm(*made), first);

  // Read into a form that exists already, as a form's constructor does.
  fx::TForm1 form(nullptr);
  tk::ReadForm(first, form, registry);
  EXPECT_EQ(tk::WriteForm(form), first);
}

TEST(FormStream, RecordsTheProgramsFormClassForTheStandInRoot) {
  const StoredObject root = tk::form::DecodeStream(CompileSample());
  EXPECT_EQ(root.class_name, "TForm1");
  EXPECT_EQ(root.name, "Form1");
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[0].name, "Panel");
  EXPECT_EQ(root.children[0].children.at(0).name, "OK");
  EXPECT_EQ(root.children[1].name, "Cancel");
}

TEST(FormStream, WritesDeclaredOrderAndTheDefaultRule) {
  const StoredObject root = tk::form::DecodeStream(CompileSample());
  const StoredObject& ok = root.children[0].children[0];
  // Declared order, whatever the source order. Without a default: always (Flag False, Font);
  // with one: only when different. Secret is never stored.
  EXPECT_EQ(PropertyNames(ok), (std::vector<std::string>{"Flag", "Left", "Size", "Atten", "Bevel",
                                                         "Icons", "Face", "Hint", "Lines", "Font",
                                                         "Glyph", "Buddy", "OnClick", "OnKey"}));
  const StoredObject& cancel = root.children[1];
  // Left -3 differs from its default 0; Atten, Bevel, Hint, Lines, Glyph and the events are
  // at their defaults.
  EXPECT_EQ(PropertyNames(cancel),
            (std::vector<std::string>{"Flag", "Left", "Size", "Face", "Font", "Buddy"}));
  // The panel's Color is the only value differing from TBox's defaults.
  EXPECT_EQ(PropertyNames(root.children[0]), (std::vector<std::string>{"Color"}));
}

TEST(FormStream, ValuesKeepTheirMeaning) {
  const StoredObject root = tk::form::DecodeStream(CompileSample());
  auto value = [](const StoredObject& o, const std::string& name) {
    for (const auto& [n, v] : o.properties) {
      if (n == name) return v.value;
    }
    return tk::Value();
  };
  const StoredObject& ok = root.children[0].children[0];
  EXPECT_EQ(value(root, "Caption"), tk::Value(std::string("Kalvoro \u2013 Gr\u00f6\u00dfe")));
  EXPECT_EQ(value(ok, "Icons"), tk::Value(std::vector<std::string>{"biA", "biC"}));
  EXPECT_EQ(value(ok, "Hint"),
            tk::Value(std::string("Fenster ausw\u00e4hlen: Maustaste gedr\u00fcckt halten")));
  EXPECT_EQ(value(ok, "Lines"), tk::Value(std::vector<std::string>{"eins", "zwei \"drei\""}));
  EXPECT_EQ(value(ok, "Face"), tk::Value(std::int64_t{49408}));
  EXPECT_EQ(value(root.children[1], "Face"), tk::Value(std::int64_t{tk::clBtnFace}));
  EXPECT_EQ(value(ok, "Atten"), tk::Value(0.75));
  const auto font = std::get<tk::FontAttrs>(value(ok, "Font"));
  EXPECT_EQ(font.name, "Wingdings");
  EXPECT_TRUE(font.bold && font.underline && !font.italic);
  EXPECT_EQ(font.color, tk::clWhite);
  EXPECT_EQ(font.height, -11);  // unchanged parts keep the component's own
}

TEST(FormStream, ReadsInDeclaredOrderWithLoadingSetThroughoutThenLoaded) {
  auto root = tk::ReadNewForm(CompileSample(), fx::Registry(true));
  auto* ok = tk::As<fx::TWidget>(root->FindComponent("OK"));
  auto* form = tk::As<fx::TForm1>(root.get());
  ASSERT_TRUE(ok && form);
  // "+": the component was loading; no "!": its owner, the root, was loading too. The
  // reference (Buddy) is resolved at the end, while loading; extra values follow the
  // published properties; Loaded comes once all flags are clear.
  EXPECT_EQ(ok->log,
            (std::vector<std::string>{"Flag+", "Left+", "Size+", "Atten+", "Bevel+", "Icons+",
                                      "Face+", "Hint+", "Lines+", "Font+", "Glyph+", "[Valid]+",
                                      "[Image]+", "Buddy+", "Loaded-"}));
  EXPECT_EQ(form->log, (std::vector<std::string>{"Width+", "Caption+", "Loaded-"}));
  EXPECT_FALSE(root->Loading());
  EXPECT_FALSE(ok->Loading());
  EXPECT_EQ(root->ComponentState() & tk::csReading, 0u);
  EXPECT_EQ(ok->Buddy(), root->FindComponent("Cancel"));  // a reference forward in the stream
  EXPECT_EQ(tk::As<fx::TWidget>(root->FindComponent("Cancel"))->Buddy(), ok);
  EXPECT_EQ(ok->Glyph(), fx::SampleGlyph());
  EXPECT_TRUE(ok->Secret().empty());
}

TEST(FormStream, NestingFollowsTheStreamAndOwnershipIsTheRoots) {
  auto root = tk::ReadNewForm(CompileSample(), fx::Registry(true));
  ASSERT_EQ(root->ComponentCount(), 3);
  EXPECT_EQ(root->Components(0)->Name(), "Panel");
  EXPECT_EQ(root->Components(1)->Name(), "OK");
  EXPECT_EQ(root->Components(2)->Name(), "Cancel");
  auto* ok = tk::As<fx::TNode>(root->FindComponent("OK"));
  EXPECT_EQ(ok->ParentNode(), root->FindComponent("Panel"));
  EXPECT_EQ(tk::As<fx::TNode>(root->FindComponent("Cancel"))->ParentNode(), root.get());
}

TEST(FormStream, ComputedDataIsMadeOnceLoadingHasEndedAndStoredAsOneBmpFile) {
  tk::ReadOptions names_only;
  names_only.handlers = tk::ReadOptions::Handlers::kNamesOnly;
  auto built =
      tk::layout::Build(tk::layout::Parse(fx::kSampleSource, "sample.layout"), "sample.layout",
                        fx::Registry(false), fx::SampleFiles(), names_only);
  auto* ok = tk::As<fx::TWidget>(built.root->FindComponent("OK"));
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->Image().Empty());  // building never computes
  EXPECT_EQ(built.files, std::vector<std::string>{"glyph.bmp"});

  const StoredObject root = tk::form::DecodeStream(tk::layout::ComputeAndWrite(built));
  EXPECT_FALSE(ok->computed_while_loading);
  const StoredObject& stored = root.children[0].children[0];
  ASSERT_EQ(ExtraNames(stored), (std::vector<std::string>{"Valid", "Image"}));
  ASSERT_EQ(stored.extras[0].values.size(), 1u);
  EXPECT_EQ(stored.extras[0].values[0].tag, tk::form::kTrue);

  const std::vector<std::uint8_t>& bmp = stored.extras[1].bytes;
  ASSERT_EQ(stored.extras[1].tag, tk::form::kFilerBinary);
  // Exactly one file: the value starts with its header and ends with its last pixel.
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  const std::uint32_t file_size = bmp[2] | (bmp[3] << 8) | (bmp[4] << 16) | (bmp[5] << 24);
  EXPECT_EQ(file_size, bmp.size());
  EXPECT_EQ(bmp.size(), 54u + 4u * 25 * 25);  // 2554 bytes, as a 25 x 25 button's images
  const gfx::Image img = gfx::ReadBmp(bmp);
  EXPECT_EQ(img.Width(), 25);
  EXPECT_EQ(img.Pixel(12, 12), 49408u);
}

TEST(FormStream, ExtraValueWithoutDataIsLeftOutAndReadBackWhenPresent) {
  fx::TForm1 form(nullptr);
  auto* w = new fx::TWidget(&form);
  w->SetName("W");
  w->SetParentComponent(&form);
  w->SetHasExtra(true);
  w->SetLeft(2);
  w->SetHint("x");
  w->ComputeStoredData();
  const auto stream = tk::WriteForm(form);
  const StoredObject decoded = tk::form::DecodeStream(stream);
  EXPECT_EQ(ExtraNames(decoded.children.at(0)),
            (std::vector<std::string>{"Valid", "Image", "Extra"}));
  auto back = tk::ReadNewForm(stream, fx::Registry(true));
  auto* read = tk::As<fx::TWidget>(back->FindComponent("W"));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->HasExtra());
  EXPECT_EQ(tk::WriteForm(*back), stream);

  w->SetHasExtra(false);
  EXPECT_EQ(ExtraNames(tk::form::DecodeStream(tk::WriteForm(form)).children.at(0)),
            (std::vector<std::string>{"Valid", "Image"}));
}

TEST(FormStream, HandlersBindByNameToTheForm) {
  auto root = tk::ReadNewForm(CompileSample(), fx::Registry(true));
  auto* form = tk::As<fx::TForm1>(root.get());
  auto* ok = tk::As<fx::TWidget>(root->FindComponent("OK"));
  ASSERT_TRUE(form && ok);
  ok->OnClick(ok);
  form->OnCreate(form);
  EXPECT_EQ(form->clicks, (std::vector<tk::TObject*>{ok, form}));
  char32_t key = U'a';
  ok->OnKey(ok, key);
  EXPECT_EQ(key, U'!');
  EXPECT_EQ(ok->OnClick.HandlerName(), "OKClick");
}

TEST(FormStream, NamesOnlyKeepsTheNameWithoutAFunction) {
  tk::ReadOptions names_only;
  names_only.handlers = tk::ReadOptions::Handlers::kNamesOnly;
  names_only.root_class = tk::ReadOptions::RootClass::kStandIn;
  fx::TBox stand_in(nullptr);  // no handlers at all
  tk::ReadForm(CompileSample(), stand_in, fx::Registry(false), names_only);
  auto* ok = tk::As<fx::TWidget>(stand_in.FindComponent("OK"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->OnClick.HandlerName(), "OKClick");
  EXPECT_FALSE(ok->OnClick);
  ok->OnClick(ok);  // an unassigned slot does nothing
  // The stand-in writes the stored class back when told to.
  EXPECT_EQ(tk::WriteForm(stand_in, {"TForm1"}), CompileSample());
}

TEST(FormStream, WriterRefusesWhatTheReaderCouldNotRebuild) {
  fx::TBox form(nullptr);
  form.SetName("F");
  auto* a = new fx::TWidget(&form);
  a->SetName("A");
  a->SetParentComponent(&form);
  fx::TWidget outsider(nullptr);
  outsider.SetName("Outsider");
  a->SetBuddy(&outsider);
  EXPECT_THROW(tk::WriteForm(form), tk::FormWriteError);

  auto* unnamed = new fx::TWidget(&form);
  a->SetBuddy(unnamed);
  EXPECT_THROW(tk::WriteForm(form), tk::FormWriteError);

  a->SetBuddy(nullptr);
  a->SetHint("\xC3");  // cut in the middle of a character
  EXPECT_THROW(tk::WriteForm(form), tk::FormWriteError);
}

}  // namespace
