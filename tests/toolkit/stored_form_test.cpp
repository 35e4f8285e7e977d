// Forms and controls as stored forms: what is published, in which order, and reading back.
#include "toolkit/forms/control_props.h"
#include "toolkit/forms/timer.h"
#include "toolkit/model/class_builder.h"
#include "toolkit/stored/form_reader.h"
#include "toolkit/stored/form_stream.h"
#include "toolkit/stored/form_writer.h"
#include "toolkit/stored/layout_source.h"
#include "toolkit_fixture.h"

namespace tk::test {
namespace {

// A control that publishes a selection of the common properties, in an order of its own.
class TStoredProbe : public TGraphicControl {
 public:
  explicit TStoredProbe(TComponent* owner) : TGraphicControl(owner) {}
  static const ClassInfo& StaticClass() {
    static const ClassInfo info = [] {
      ClassBuilder<TStoredProbe> b("TStoredProbe", &TGraphicControl::StaticClass());
      props::Align(b);
      props::Caption(b);
      props::Color(b, clBtnFace);
      props::Enabled(b);
      props::Font(b);
      props::ParentFont(b);
      props::ParentShowHint(b);
      props::ShowHint(b);
      props::Visible(b);
      props::OnClick(b);
      props::OnMouseDown(b);
      return b.Build();
    }();
    return info;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
};

// Notes, as the reader nests it in its form, whether the form's window is there and how
// often the form has asked for the window's frame extents; then looks at the form through
// its const getters and notes what that looking changed.
class TWindowWitness : public TGraphicControl {
 public:
  explicit TWindowWitness(TComponent* owner) : TGraphicControl(owner) {}
  static const ClassInfo& StaticClass() {
    static const ClassInfo info =
        ClassBuilder<TWindowWitness>("TWindowWitness", &TGraphicControl::StaticClass()).Build();
    return info;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  void SetParentComponent(TComponent* parent) override {
    if (auto* form = As<TCustomForm>(parent); form && form->HasWindow()) {
      window_seen = true;
      auto& window = dynamic_cast<platform::fake::FakeNativeWindow&>(*form->Handle());
      extents_looks = window.ExtentsLooks();
      const TCustomForm& seen = *form;
      width_before = seen.Width();
      origin = seen.ClientOrigin();
      width_after = seen.Width();
      looks_by_getters = window.ExtentsLooks() - extents_looks;
    }
    TGraphicControl::SetParentComponent(parent);
  }
  bool window_seen = false;
  int extents_looks = -1;
  int width_before = -1, width_after = -1, looks_by_getters = -1;
  gfx::Point origin{-1, -1};
};

std::vector<std::string> Names(const form::StoredObject& o) {
  std::vector<std::string> out;
  for (const auto& [name, v] : o.properties) out.push_back(name);
  return out;
}

class StoredFormTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    app->Classes().Register(TStoredProbe::StaticClass());
    app->Classes().Register(TWindowWitness::StaticClass());
  }
};

TEST_F(StoredFormTest, TheBasePublishesPositionSizeAndHintFirst) {
  TForm form(nullptr);
  auto* p = new TStoredProbe(&form);
  p->SetName("Probe");
  p->SetParent(&form);
  p->SetBounds(8, 96, 25, 25);
  const auto plain = form::DecodeStream(WriteForm(form));
  ASSERT_EQ(plain.children.size(), 1u);
  EXPECT_EQ(Names(plain.children[0]), (std::vector<std::string>{"Left", "Top", "Width", "Height"}))
      << "everything else is at its default, and the empty hint is not written";

  p->SetHint("Fenster");
  p->SetShowHint(true);
  p->SetEnabled(false);
  const auto set = form::DecodeStream(WriteForm(form));
  EXPECT_EQ(Names(set.children[0]),
            (std::vector<std::string>{"Left", "Top", "Width", "Height", "Hint", "Enabled",
                                      "ParentShowHint", "ShowHint"}));
}

TEST_F(StoredFormTest, AFormStoresItsClientSizeAndFrameAndReadsThemBack) {
  TForm form(nullptr);
  form.SetName("Form1");
  form.SetBorderStyle(bsDialog);
  form.SetFormStyle(fsStayOnTop);
  form.SetPosition(poScreenCenter);
  form.SetCaption("Kalvoro");
  form.SetBounds(214, 143, 0, 0);
  form.SetClientWidth(137);
  form.SetClientHeight(131);
  form.SetKeyPreview(true);
  TFont f;
  f.SetStyle(fsBold);
  form.SetFont(f);
  auto* t = new TTimer(&form);
  t->SetName("WinTimer");
  t->SetInterval(1);
  t->SetEnabled(false);
  const std::vector<std::uint8_t> bytes = WriteForm(form);
  const auto decoded = form::DecodeStream(bytes);
  const auto names = Names(decoded);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Width"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ClientWidth"), 1);
  ASSERT_EQ(decoded.children.size(), 1u);
  EXPECT_EQ(decoded.children[0].class_name, "TTimer");

  TForm back(nullptr);
  ReadForm(bytes, back, app->Classes());
  EXPECT_EQ(back.BorderStyle(), bsDialog);
  EXPECT_EQ(back.FormStyle(), fsStayOnTop);
  EXPECT_EQ(back.Position(), poScreenCenter);
  EXPECT_EQ(back.Caption(), "Kalvoro");
  EXPECT_EQ(back.ClientWidth(), 137);
  EXPECT_EQ(back.ClientHeight(), 131);
  EXPECT_EQ(back.Left(), 214);
  EXPECT_TRUE(back.KeyPreview());
  EXPECT_EQ(back.Font().Style(), static_cast<TFontStyles>(fsBold));
  EXPECT_FALSE(back.Visible());
  auto* timer = As<TTimer>(back.FindComponent("WinTimer"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Interval(), 1u);
  EXPECT_FALSE(timer->Running());
  EXPECT_EQ(WriteForm(back), bytes) << "written again, byte for byte";
}

TEST_F(StoredFormTest, TheWindowIsMadeBeforeTheControlsAreReadAndItsFrameCountsAfterwards) {
  // A window manager answers the request for the frame extents while the controls are read;
  // the form still ends up as large, and where, as one whose window came at the show.
  // The fake frames a dialog with {3, 22, 3, 3}.
  TForm form(nullptr);
  form.SetName("Form1");
  form.SetBorderStyle(bsDialog);
  form.SetPosition(poScreenCenter);
  form.SetClientWidth(137);
  form.SetClientHeight(131);
  auto* w = new TWindowWitness(&form);
  w->SetName("Witness");
  w->SetParent(&form);
  const std::vector<std::uint8_t> bytes = WriteForm(form);

  TForm back(nullptr);
  ReadForm(bytes, back, app->Classes());
  auto* witness = As<TWindowWitness>(back.FindComponent("Witness"));
  ASSERT_NE(witness, nullptr);
  EXPECT_TRUE(witness->window_seen) << "the window waited for the controls";
  EXPECT_EQ(witness->extents_looks, 0) << "the extents were waited for before the controls";
  // Looking at the form meanwhile gives what it holds, neither asking the window nor growing
  // the outer size.
  EXPECT_EQ(witness->looks_by_getters, 0);
  EXPECT_EQ(witness->width_before, 137);
  EXPECT_EQ(witness->width_after, 137);
  EXPECT_EQ(witness->origin, (gfx::Point{0, 0}));
  EXPECT_EQ(back.ClientWidth(), 137);
  EXPECT_EQ(back.ClientHeight(), 131);
  EXPECT_EQ(back.Width(), 137 + 6) << "the outer size takes the frame once the form is read";
  EXPECT_EQ(back.Height(), 131 + 25);

  back.Show();
  // Centred on 1024 x 768 by the outer size, the client inside the frame.
  EXPECT_EQ(Win(&back)->ClientRect(),
            gfx::Rect::FromSize(512 - 143 / 2 + 3, 384 - 156 / 2 + 22, 137, 131));
}

TEST_F(StoredFormTest, AFormBuiltFromALayoutSourceMakesItsWindowAtTheSamePointOfReading) {
  const layout::SourceObject source = layout::Parse(
      "object Form1: TForm\n"
      "  BorderStyle = bsDialog\n"
      "  ClientHeight = 131\n"
      "  ClientWidth = 137\n"
      "  object Witness: TWindowWitness\n"
      "  end\n"
      "end\n",
      "witness.layout");
  layout::Built built = layout::Build(
      source, "witness.layout", app->Classes(),
      [](const std::string&) { return std::vector<std::uint8_t>{}; }, ReadOptions{});
  auto* form = As<TForm>(built.root.get());
  ASSERT_NE(form, nullptr);
  auto* witness = As<TWindowWitness>(form->FindComponent("Witness"));
  ASSERT_NE(witness, nullptr);
  EXPECT_TRUE(witness->window_seen) << "the window waited for the controls";
  EXPECT_EQ(witness->extents_looks, 0) << "the extents were waited for before the controls";
  EXPECT_EQ(form->Width(), 137 + 6) << "the outer size takes the frame once the form is read";
  EXPECT_EQ(form->Height(), 131 + 25);
}

TEST_F(StoredFormTest, ControlsReadIntoAFormTakeTheirPlaceAndInheritTheFont) {
  TForm form(nullptr);
  TFont big;
  big.SetHeight(-24);
  form.SetFont(big);
  auto* p = new TStoredProbe(&form);
  p->SetName("Probe");
  p->SetParent(&form);
  p->SetBounds(1, 2, 3, 4);
  p->SetCaption("&Breite:");
  EXPECT_TRUE(p->ParentFont());
  EXPECT_EQ(p->Font().Height(), -24);
  const std::vector<std::uint8_t> bytes = WriteForm(form);

  TForm back(nullptr);
  back.SetFont(big);
  ReadForm(bytes, back, app->Classes());
  ASSERT_EQ(back.ControlCount(), 1);
  TControl* c = back.Controls(0);
  EXPECT_EQ(c->BoundsRect(), (gfx::Rect{1, 2, 4, 6}));
  EXPECT_EQ(c->Caption(), "&Breite:");
  EXPECT_EQ(c->Font().Height(), -24);
  EXPECT_TRUE(c->ParentFont());
}

TEST_F(StoredFormTest, AMissingLayoutIsAClearError) {
  TForm form(nullptr);
  try {
    form.ReadStoredLayout("TFORM9");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("TFORM9"), std::string::npos) << e.what();
  }
  EXPECT_EQ(form.ControlCount(), 0);
}

}  // namespace
}  // namespace tk::test
