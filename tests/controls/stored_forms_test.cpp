// Stored forms made of the standard controls: the three program layouts (with only toolkit
// classes) compile, read back and write out byte for byte; read into a running application
// they give the controls the layouts describe.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "controls_fixture.h"
#include "gfx/bmp.h"
#include "layout_fixtures.h"
#include "toolkit/controls/bevel.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/flat_button.h"
#include "toolkit/controls/gauge.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/paint_box.h"
#include "toolkit/controls/shape.h"
#include "toolkit/controls/spin_edit.h"
#include "toolkit/controls/standard_classes.h"
#include "toolkit/forms/core_classes.h"
#include "toolkit/forms/forms.h"
#include "toolkit/stored/form_reader.h"
#include "toolkit/stored/form_writer.h"
#include "toolkit/stored/layout_source.h"

namespace tk {
namespace {

using testing_support::kLayoutFixtureCount;
using testing_support::kLayoutFixtures;

// The pictures the fixtures name, made here: an emblem on a white surround and a glyph whose
// bottom-left colour is its transparent one.
std::vector<std::uint8_t> LoadPicture(const std::string& file) {
  if (file == "emblem.bmp") {
    gfx::Image img(247, 72);
    img.Fill(gfx::kWhite);
    gfx::FillRect(img, {20, 10, 220, 60}, 0x0000C0);
    return gfx::WriteBmp(img);
  }
  if (file == "ok-glyph.bmp") {
    gfx::Image img(32, 32);
    img.Fill(0x808000);
    gfx::FillRect(img, {8, 16, 14, 26}, 0x00C000);
    return gfx::WriteBmp(img);
  }
  throw std::runtime_error("no picture " + file);
}

ClassRegistry Registry() {
  ClassRegistry r;
  RegisterToolkitCoreClasses(r);
  RegisterStandardClasses(r);
  return r;
}

std::vector<std::uint8_t> Compile(std::string_view name, std::string_view text,
                                  const ClassRegistry& classes) {
  return layout::Compile(text, std::string(name) + ".layout", classes, LoadPicture).stream;
}

ReadOptions NamesOnly() {
  ReadOptions o;
  o.handlers = ReadOptions::Handlers::kNamesOnly;
  return o;
}

TEST(StoredForms, EveryFixtureReadsBackAndWritesTheSameBytes) {
  // As the layout compiler works: no application, so nothing is measured or shown.
  const ClassRegistry classes = Registry();
  ASSERT_EQ(kLayoutFixtureCount, 3);
  for (int i = 0; i < kLayoutFixtureCount; ++i) {
    SCOPED_TRACE(std::string(kLayoutFixtures[i].name));
    const std::vector<std::uint8_t> stream =
        Compile(kLayoutFixtures[i].name, kLayoutFixtures[i].text, classes);
    std::unique_ptr<TComponent> root = ReadNewForm(stream, classes, NamesOnly());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(WriteForm(*root), stream);
  }
}

TEST(StoredForms, DefaultsAreLeftOutOfTheStream) {
  // A default-looking control costs its name, class and bounds only.
  const ClassRegistry classes = Registry();
  const char* source = R"(object F: TForm
  object L: TLabel
    Left = 1
    Top = 2
    Width = 3
    Height = 4
    AutoSize = True
    Alignment = taLeftJustify
    ShowAccelChar = True
    Transparent = False
  end
  object S: TSpinEdit
    Left = 1
    Top = 2
    Width = 3
    Height = 4
    Increment = 1
    MinValue = 0
    MaxValue = 0
    Value = 0
    TabOrder = 0
  end
end
)";
  const char* minimal = R"(object F: TForm
  object L: TLabel
    Left = 1
    Top = 2
    Width = 3
    Height = 4
  end
  object S: TSpinEdit
    Left = 1
    Top = 2
    Width = 3
    Height = 4
    TabOrder = 0
  end
end
)";
  EXPECT_EQ(Compile("defaults", source, classes), Compile("minimal", minimal, classes));
}

TEST(StoredForms, WrongIdentifiersAreRefusedWithTheirPlace) {
  const ClassRegistry classes = Registry();
  const char* source = R"(object F: TForm
  object B: TBevel
    Style = bsSunken
  end
end
)";
  try {
    Compile("bad", source, classes);
    FAIL() << "bsSunken accepted";
  } catch (const LayoutSourceError& e) {
    EXPECT_EQ(e.Line(), 3);
    EXPECT_NE(std::string(e.what()).find("bsLowered"), std::string::npos) << e.what();
  }
}

std::vector<std::uint8_t> FixtureStream(std::string_view name) {
  const ClassRegistry classes = Registry();
  for (int i = 0; i < kLayoutFixtureCount; ++i) {
    if (kLayoutFixtures[i].name == name) return Compile(name, kLayoutFixtures[i].text, classes);
  }
  throw std::runtime_error("no fixture " + std::string(name));
}

class StoredFormOnDesktop : public testing_support::ControlsTest {
 protected:
  std::unique_ptr<TComponent> Read(std::string_view name) {
    std::unique_ptr<TComponent> root =
        ReadNewForm(FixtureStream(name), app_.Classes(), NamesOnly());
    auto* form = As<TForm>(root.get());
    if (form) form->Show();
    Flush();
    return root;
  }
  template <typename T>
  static T* Find(TComponent& root, std::string_view name) {
    T* c = As<T>(root.FindComponent(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
};

TEST_F(StoredFormOnDesktop, WindowSizeForm) {
  std::unique_ptr<TComponent> root = Read("brennik_form");
  auto* width = Find<TSpinEdit>(*root, "WindowWidth");
  auto* height = Find<TSpinEdit>(*root, "WindowHeight");
  auto* name = Find<TEdit>(*root, "WindowName");
  auto* label1 = Find<TLabel>(*root, "Label1");
  ASSERT_TRUE(width && height && name && label1);
  EXPECT_EQ(width->Increment(), 10);
  EXPECT_EQ(width->Text(), "0");
  EXPECT_EQ(width->Value(), 0);
  EXPECT_EQ(height->TabOrder(), 1);
  EXPECT_EQ(label1->FocusControl(), width);
  EXPECT_EQ(Find<TLabel>(*root, "Label2")->FocusControl(), height);
  EXPECT_EQ(name->Text(), "kein Fenster gewählt");
  EXPECT_TRUE(name->ReadOnly());
  EXPECT_EQ(name->BorderStyle(), bsNone);
  EXPECT_EQ(name->Color(), clBtnFace);
  EXPECT_TRUE(name->Font().Style() & fsBold);
  EXPECT_TRUE(label1->ParentFont());
  // The form's Alt+H reaches the height field through the label.
  fake_.KeyDown('H', platform::kAltKey);
  EXPECT_TRUE(height->Focused());
}

TEST_F(StoredFormOnDesktop, MeasuringForm) {
  std::unique_ptr<TComponent> root = Read("measure_form");
  auto* right = Find<TLabel>(*root, "Right");
  auto* bottom = Find<TLabel>(*root, "Bottom");
  auto* rect = Find<TShape>(*root, "Rectangle");
  ASSERT_TRUE(right && bottom && rect);
  EXPECT_EQ(rect->BrushStyle(), bsClear);
  EXPECT_EQ(rect->PenColor(), clBlack);
  EXPECT_EQ(rect->PenWidth(), 1);
  // Sized to its (empty) text once read, keeping the right edge of the layout.
  EXPECT_EQ(right->Left() + right->Width(), 256);
  right->SetCaption("1234");
  EXPECT_EQ(right->Left() + right->Width(), 256);
  bottom->SetCaption("100");
  EXPECT_EQ(bottom->Width(), 233);  // not auto-sized
  EXPECT_TRUE(Find<TLabel>(*root, "Instruction")->WordWrap());
}

TEST_F(StoredFormOnDesktop, InfoDialog) {
  std::unique_ptr<TComponent> root = Read("info_form");
  auto* bevel2 = Find<TBevel>(*root, "Bevel2");
  auto* bevel1 = Find<TBevel>(*root, "Bevel1");
  auto* bevel3 = Find<TBevel>(*root, "Bevel3");
  auto* sym = Find<TImage>(*root, "Sym");
  auto* gauge = Find<TGauge>(*root, "RAM");
  auto* ani = Find<TPaintBox>(*root, "Ani");
  auto* ok = Find<TFlatButton>(*root, "OK");
  auto* menu = Find<TPopupMenu>(*root, "CaptionMenu");
  auto* ap_name = Find<TLabel>(*root, "ApName");
  ASSERT_TRUE(bevel2 && bevel1 && bevel3 && sym && gauge && ani && ok && menu && ap_name);
  EXPECT_EQ(bevel2->Anchors(), TAnchors{akLeft | akTop | akRight | akBottom});
  EXPECT_EQ(bevel2->Style(), bvRaised);
  EXPECT_EQ(bevel1->Align(), alClient);
  EXPECT_EQ(bevel3->Style(), bvLowered);
  EXPECT_EQ(bevel3->Shape(), bsBox);
  EXPECT_TRUE(sym->Transparent());
  EXPECT_EQ(sym->Picture().Width(), 247);
  EXPECT_EQ(gauge->Kind(), gkHorizontalBar);
  EXPECT_EQ(gauge->ForeColor(), clBlack);
  EXPECT_EQ(gauge->Font().Name(), "4");
  EXPECT_EQ(ani->PopupMenu(), menu);
  EXPECT_EQ(ok->Glyph().Width(), 32);
  EXPECT_EQ(ok->TransparentMode(), tmNotFocused);
  EXPECT_EQ(ok->ColorFocused(), clBtnFace);
  EXPECT_EQ(ok->Cursor(), crHandPoint);
  EXPECT_FALSE(ap_name->ShowAccelChar());
  EXPECT_EQ(menu->MenuAnimation(), TMenuAnimations{maRightToLeft});
  ASSERT_EQ(menu->Count(), 1);
  EXPECT_EQ(menu->Items(0)->Caption(), "&Schließen");
  EXPECT_TRUE(menu->Items(0)->Default());
  EXPECT_EQ(menu->Items(0)->OnClick.HandlerName(), "OKClick");
  // The emblem's white surround is left out: the black form shows through it.
  auto* form = As<TForm>(root.get());
  EXPECT_EQ(form->BackBuffer().Pixel(66 + 2, 194 + 2), Rgb(clBlack));
  EXPECT_EQ(form->BackBuffer().Pixel(66 + 100, 194 + 30), 0x0000C0u);
  // The raised outer bevels: highlight at the top-left corner.
  EXPECT_EQ(form->BackBuffer().Pixel(0, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(form->BackBuffer().Pixel(563, 466), Rgb(clBtnShadow));
}

}  // namespace
}  // namespace tk
