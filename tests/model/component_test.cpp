// Owners and owned components, class information and the registry, named colours.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "fixtures.h"
#include "toolkit/model/class_builder.h"
#include "toolkit/model/colors.h"

namespace {

using fx::Census;
using fx::TBox;
using fx::TWidget;

TEST(Component, OwnerKeepsCreationOrderAndFreesAll) {
  const int before = Census::Live();
  {
    auto root = std::make_unique<TBox>(nullptr);
    auto* a = new TWidget(root.get());
    auto* b = new TBox(root.get());
    auto* c = new TWidget(b);  // owned by b, not by the root
    a->SetName("A");
    b->SetName("B");
    c->SetName("C");
    ASSERT_EQ(root->ComponentCount(), 2);
    EXPECT_EQ(root->Components(0), a);
    EXPECT_EQ(root->Components(1), b);
    EXPECT_EQ(b->Owner(), root.get());
    EXPECT_EQ(c->Owner(), b);
    EXPECT_EQ(Census::Live(), before + 4);

    delete a;  // leaves its owner's list
    ASSERT_EQ(root->ComponentCount(), 1);
    EXPECT_EQ(root->Components(0), b);
  }
  EXPECT_EQ(Census::Live(), before);
}

TEST(Component, FindComponentIgnoresCaseAndEmptyNames) {
  TBox root(nullptr);
  auto* w = new TWidget(&root);
  w->SetName("WindowWidth");
  new TWidget(&root);  // unnamed
  EXPECT_EQ(root.FindComponent("windowwidth"), w);
  EXPECT_EQ(root.FindComponent("WINDOWWIDTH"), w);
  EXPECT_EQ(root.FindComponent(""), nullptr);
  EXPECT_EQ(root.FindComponent("WindowHeight"), nullptr);
}

TEST(Component, DestroyingFlagIsSetWhileOwnedOnesGo) {
  struct Probe : tk::TComponent {
    Probe(tk::TComponent* owner, bool* saw) : tk::TComponent(owner), saw_(saw) {}
    ~Probe() override { *saw_ = (Owner() == nullptr); }
    bool* saw_;
  };
  bool owner_link_cut = false;
  {
    TBox root(nullptr);
    new Probe(&root, &owner_link_cut);
  }
  // The owner cuts the link before freeing, so the child never searches a list being emptied.
  EXPECT_TRUE(owner_link_cut);
}

TEST(ClassInfo, PropertiesComeBaseFirstInDeclaredOrder) {
  std::vector<std::string> names;
  for (const auto* p : TBox::StaticClass().Properties()) names.push_back(p->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Width", "Caption", "Color", "OnCreate"}));
  // The form class adds handlers only, so it lists the same properties.
  EXPECT_EQ(fx::TForm1::StaticClass().Properties().size(), 4u);
  EXPECT_NE(fx::TForm1::StaticClass().FindProperty("Caption"), nullptr);
  EXPECT_NE(fx::TForm1::StaticClass().FindHandler("OKClick"), nullptr);
  EXPECT_EQ(TBox::StaticClass().FindHandler("OKClick"), nullptr);
  EXPECT_TRUE(fx::TForm1::StaticClass().InheritsFrom(tk::TComponent::StaticClass()));
  EXPECT_FALSE(TBox::StaticClass().InheritsFrom(TWidget::StaticClass()));
}

struct TRepublisher : TBox {
  using TBox::TBox;
  bool Extra() const { return false; }
  void SetExtra(bool) {}
};

TEST(ClassInfo, ARepublishedPropertyMovesToTheDerivedPlace) {
  static const tk::ClassInfo info =
      tk::ClassBuilder<TRepublisher>("TRepublisher", &TBox::StaticClass())
          .Bool("Extra", &TRepublisher::Extra, &TRepublisher::SetExtra)
          .Int("Width", &TBox::Width, &TBox::SetWidth, 10)
          .Build();
  std::vector<std::string> names;
  for (const auto* p : info.Properties()) names.push_back(p->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Caption", "Color", "OnCreate", "Extra", "Width"}));
  // The derived declaration wins, with its own default.
  EXPECT_EQ(info.FindProperty("Width")->default_value, tk::Value(std::int64_t{10}));
}

TEST(ClassInfo, BuilderRefusesMalformedDeclarations) {
  using B = tk::ClassBuilder<TBox>;
  EXPECT_THROW(B("TX", &TBox::StaticClass()).Int("Bad Name", &TBox::Width, &TBox::SetWidth),
               std::logic_error);
  EXPECT_THROW(B("TX", &TBox::StaticClass())
                   .Int("Width", &TBox::Width, &TBox::SetWidth)
                   .Int("Width", &TBox::Width, &TBox::SetWidth),
               std::logic_error);
  EXPECT_THROW(B("TX", &TBox::StaticClass()).Stored([](const TBox&) { return true; }),
               std::logic_error);
}

// A form class with a field and a handler, and one derived from it with a field of its own.
struct TFielded : TBox {
  using TBox::TBox;
  TBox* Panel = nullptr;
  TWidget* OK = nullptr;
  void Click(tk::TObject*) {}
};
struct TMoreFielded : TFielded {
  using TFielded::TFielded;
  TWidget* Cancel = nullptr;
};

TEST(ClassInfo, FieldsComeBaseFirstWithTheClassTheyHold) {
  static const tk::ClassInfo base = tk::ClassBuilder<TFielded>("TFielded", &TBox::StaticClass())
                                        .Field("Panel", &TFielded::Panel)
                                        .Field("OK", &TFielded::OK)
                                        .Build();
  static const tk::ClassInfo derived = tk::ClassBuilder<TMoreFielded>("TMoreFielded", &base)
                                           .Field("Cancel", &TMoreFielded::Cancel)
                                           .Build();
  std::vector<std::string> names;
  std::vector<std::string> classes;
  for (const tk::FieldInfo* f : derived.Fields()) {
    names.push_back(f->name);
    classes.push_back(f->field_class().Name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Panel", "OK", "Cancel"}));
  EXPECT_EQ(classes, (std::vector<std::string>{"TBox", "TWidget", "TWidget"}));
  TMoreFielded form(nullptr);
  TWidget cancel(nullptr);
  derived.Fields()[2]->set(form, &cancel);
  EXPECT_EQ(form.Cancel, &cancel);
  derived.Fields()[2]->set(form, nullptr);
  EXPECT_EQ(form.Cancel, nullptr);
}

TEST(ClassInfo, BuilderRefusesFieldsAndHandlersNamedBadlyOrTwice) {
  using B = tk::ClassBuilder<TFielded>;
  struct Case {
    const char* what;
    std::function<void(B&)> declare;
  };
  const Case cases[] = {
      {.what = "a field of no identifier", .declare = [](B& b) { b.Field("O K", &TFielded::OK); }},
      {.what = "a field twice",
       .declare = [](B& b) { b.Field("OK", &TFielded::OK).Field("OK", &TFielded::OK); }},
      {.what = "a handler of no identifier",
       .declare = [](B& b) { b.Handler("Click!", &TFielded::Click); }},
      {.what = "a handler twice",
       .declare =
           [](B& b) { b.Handler("Click", &TFielded::Click).Handler("Click", &TFielded::Click); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    B b("TFielded", &TBox::StaticClass());
    EXPECT_THROW(c.declare(b), std::logic_error);
  }
}

TEST(ClassInfo, AbstractClassesCannotBeCreated) {
  EXPECT_FALSE(fx::TNode::StaticClass().CanCreate());
  EXPECT_EQ(fx::TNode::StaticClass().Create(nullptr), nullptr);
  EXPECT_TRUE(TWidget::StaticClass().CanCreate());
}

TEST(ClassRegistry, FindsByNameAndRefusesASecondClassUnderOneName) {
  tk::ClassRegistry r = fx::Registry(false);
  EXPECT_EQ(r.Find("TWidget"), &TWidget::StaticClass());
  EXPECT_EQ(r.Find("TForm1"), nullptr);
  r.Register(TWidget::StaticClass());  // the same class again is harmless
  static const tk::ClassInfo impostor("TWidget", &TBox::StaticClass(), nullptr, {}, {});
  EXPECT_THROW(r.Register(impostor), std::logic_error);
  EXPECT_EQ(r.Find("TWidget"), &TWidget::StaticClass());
}

int widget_descriptions = 0;
const tk::ClassInfo& DescribeWidget() {
  ++widget_descriptions;
  return TWidget::StaticClass();
}
const tk::ClassInfo& DescribeBox() {
  return TBox::StaticClass();
}

TEST(ClassRegistry, AClassRegisteredByNameIsDescribedWhenFirstAskedFor) {
  tk::ClassRegistry r;
  widget_descriptions = 0;
  r.Register("TWidget", &DescribeWidget);
  r.Register("TWidget", &DescribeWidget);  // the same again is harmless, and builds nothing
  EXPECT_EQ(widget_descriptions, 0);
  EXPECT_EQ(r.Find("TForm1"), nullptr);
  EXPECT_EQ(widget_descriptions, 0);
  EXPECT_EQ(r.Find("TWidget"), &TWidget::StaticClass());
  EXPECT_EQ(r.Find("TWidget"), &TWidget::StaticClass());
  EXPECT_EQ(widget_descriptions, 1);
  // The class itself registered under its name is the same class; another is refused.
  r.Register(TWidget::StaticClass());
  EXPECT_THROW(r.Register("TWidget", &DescribeBox), std::logic_error);
  static const tk::ClassInfo impostor("TWidget", &TBox::StaticClass(), nullptr, {}, {});
  EXPECT_THROW(r.Register(impostor), std::logic_error);
  EXPECT_EQ(r.Find("TWidget"), &TWidget::StaticClass());
  // A description under the wrong name would let a reader build the wrong class.
  r.Register("TGadget", &DescribeBox);
  EXPECT_THROW(r.Find("TGadget"), std::logic_error);
}

TEST(ClassBuilder, AccessorsConvertAndCheckRanges) {
  TWidget w(nullptr);
  const tk::ClassInfo& c = TWidget::StaticClass();
  c.FindProperty("Bevel")->set(w, tk::Value(std::string("bvRaised")));
  EXPECT_EQ(w.Bevel(), fx::bvRaised);
  EXPECT_EQ(c.FindProperty("Bevel")->get(w), tk::Value(std::string("bvRaised")));
  EXPECT_THROW(c.FindProperty("Bevel")->set(w, tk::Value(std::string("bvSunken"))),
               std::invalid_argument);

  c.FindProperty("Icons")->set(w, tk::Value(std::vector<std::string>{"biA", "biC"}));
  EXPECT_EQ(w.Icons(), 5u);
  w.SetIcons(8);  // a bit without identifier cannot be stored
  EXPECT_THROW(c.FindProperty("Icons")->get(w), std::out_of_range);

  EXPECT_THROW(c.FindProperty("Left")->set(w, tk::Value(std::int64_t{1} << 40)), std::out_of_range);
  c.FindProperty("Face")->set(w, tk::Value(std::int64_t{tk::clBtnFace}));
  EXPECT_EQ(w.Face(), tk::clBtnFace);
  EXPECT_THROW(c.FindProperty("Face")->set(w, tk::Value(std::int64_t{0xFFFFFFFF})),
               std::out_of_range);
}

TEST(ClassBuilder, HandlersCallTheFormsMemberWithTheEventsArguments) {
  fx::TForm1 form(nullptr);
  TWidget w(&form);
  const tk::HandlerInfo* h = form.Class().FindHandler("KeyTyped");
  ASSERT_NE(h, nullptr);
  TWidget::StaticClass().FindProperty("OnKey")->bind(w, {"KeyTyped", h->make(form)});
  char32_t key = U'a';
  w.OnKey(&w, key);
  EXPECT_EQ(key, U'!');  // a reference argument reaches the handler as a reference
  EXPECT_EQ(w.OnKey.HandlerName(), "KeyTyped");

  const tk::HandlerInfo* other = form.Class().FindHandler("Other");
  EXPECT_THROW(
      TWidget::StaticClass().FindProperty("OnClick")->bind(w, {"Other", other->make(form)}),
      std::invalid_argument);
}

// --- Colours ---

struct NamedColorCase {
  const char* name;
  std::uint32_t bits;
};

TEST(Colors, NamesAndValuesConvertBothWays) {
  const NamedColorCase cases[] = {
      {"clBlack", 0},
      {"clMaroon", 0x80},
      {"clGreen", 0x8000},
      {"clOlive", 0x8080},
      {"clNavy", 0x800000},
      {"clPurple", 0x800080},
      {"clTeal", 0x808000},
      {"clGray", 0x808080},
      {"clSilver", 0xC0C0C0},
      {"clRed", 0xFF},
      {"clLime", 0xFF00},
      {"clYellow", 0xFFFF},
      {"clBlue", 0xFF0000},
      {"clFuchsia", 0xFF00FF},
      {"clAqua", 0xFFFF00},
      {"clWhite", 0xFFFFFF},
      {"clNone", 0x1FFFFFFF},
      {"clBtnFace", 0x8000000F},
      {"clBtnShadow", 0x80000010},
      {"clBtnText", 0x80000012},
      {"clWindow", 0x80000005},
      {"clWindowText", 0x80000008},
      {"clHighlight", 0x8000000D},
      {"clHighlightText", 0x8000000E},
      {"clBtnHighlight", 0x80000014},
      {"cl3DDkShadow", 0x80000015},
      {"cl3DLight", 0x80000016},
      {"clInfoBk", 0x80000018},
      {"clInfoText", 0x80000017},
      {"clGrayText", 0x80000011},
      {"clMenu", 0x80000004},
      {"clMenuText", 0x80000007},
      {"clWindowFrame", 0x80000006},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto color = tk::IdentToColor(c.name);
    ASSERT_TRUE(color.has_value());
    EXPECT_EQ(tk::ColorBits(*color), c.bits);
    EXPECT_EQ(tk::ColorToIdent(*color), std::string_view(c.name));
    EXPECT_EQ(tk::IsSystemColor(*color), (c.bits & 0x80000000u) != 0);
  }
  EXPECT_EQ(tk::SystemColorIndex(tk::clBtnFace), 15);
  EXPECT_FALSE(tk::IdentToColor("clbtnface").has_value());
  EXPECT_FALSE(tk::IdentToColor("clOrange").has_value());
  EXPECT_EQ(tk::ColorToString(49408), "49408");
  EXPECT_EQ(tk::ColorToString(tk::clYellow), "clYellow");
  EXPECT_EQ(tk::ColorToString(tk::ColorFromBits(0x80000030)), "0x80000030");
}

}  // namespace
