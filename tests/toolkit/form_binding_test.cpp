// A form class and its stored layout, bound where the class declares its fields and
// handlers: reading fills the fields and binds the handlers, and a layout that spells a name
// otherwise than the code is refused by the reader and, with the same words, by a layout
// compiler that knows the form class.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/forms/control_props.h"
#include "toolkit/forms/timer.h"
#include "toolkit/model/class_builder.h"
#include "toolkit/stored/form_stream.h"
#include "toolkit/stored/layout_source.h"
#include "toolkit_fixture.h"

namespace tk::test {
namespace {

class TGoButton : public TGraphicControl {
 public:
  explicit TGoButton(TComponent* owner) : TGraphicControl(owner) {}
  static const ClassInfo& StaticClass() {
    static const ClassInfo info = [] {
      ClassBuilder<TGoButton> b("TGoButton", &TGraphicControl::StaticClass());
      props::OnClick(b);
      props::OnMouseDown(b);
      return b.Build();
    }();
    return info;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
};

// A control whose reading fails at the very end, once the form's fields are filled (in the
// bound form only: the layout compiler's stand-in root reads it without fault).
class TLateFault : public TGraphicControl {
 public:
  explicit TLateFault(TComponent* owner) : TGraphicControl(owner) {}
  static const ClassInfo& StaticClass() {
    static const ClassInfo info =
        ClassBuilder<TLateFault>("TLateFault", &TGraphicControl::StaticClass()).Build();
    return info;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  void Loaded() override;
};

class TBoundForm : public TForm {
 public:
  explicit TBoundForm(TComponent* owner) : TForm(owner) {}
  TBoundForm(TComponent* owner, const std::vector<std::uint8_t>& stored) : TForm(owner) {
    ReadStoredLayout(stored);
  }

  TGoButton* Go = nullptr;
  TTimer* Tick = nullptr;

  void GoClick(TObject*) { ++clicks; }
  void TickTimer(TObject*) {}
  int clicks = 0;

  static const ClassInfo& StaticClass() {
    static const ClassInfo info = ClassBuilder<TBoundForm>("TBoundForm", &TForm::StaticClass())
                                      .Field("Go", &TBoundForm::Go)
                                      .Field("Tick", &TBoundForm::Tick)
                                      .Handler("GoClick", &TBoundForm::GoClick)
                                      .Handler("TickTimer", &TBoundForm::TickTimer)
                                      .Build();
    return info;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
};

void TLateFault::Loaded() {
  if (As<TBoundForm>(Owner())) throw std::runtime_error("refuses to finish");
  TGraphicControl::Loaded();
}

constexpr const char* kLayout = R"(object Bound: TBoundForm(TForm)
  object Go: TGoButton
    OnClick = GoClick
  end
  object Tick: TTimer
    OnTimer = TickTimer
  end
end
)";

// The layout with `from` replaced by `to` (once).
std::string Edited(const std::string& from, const std::string& to) {
  std::string s = kLayout;
  const std::size_t at = s.find(from);
  if (at == std::string::npos) throw std::logic_error("the layout holds no " + from);
  return s.replace(at, from.size(), to);
}

layout::FileLoader NoFiles() {
  return [](const std::string& f) -> std::vector<std::uint8_t> {
    throw std::runtime_error("no picture " + f);
  };
}

// The loader's message and what follows it, without the prefix that the reader or the
// compiler puts before it.
std::string LoaderMessage(const std::string& what) {
  const std::size_t at = what.find("stored layout of");
  return at == std::string::npos ? what : what.substr(at);
}

// The exception of class E that `f` throws; none is a failure.
template <typename E, typename F>
std::optional<E> Thrown(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e;
  }
  ADD_FAILURE() << "accepted";
  return std::nullopt;
}

class FormBindingTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    app->Classes().Register(TGoButton::StaticClass());
    app->Classes().Register(TLateFault::StaticClass());
  }
  // As the program's build compiles it with the plain layoutc, which has no program code.
  std::vector<std::uint8_t> Compile(const std::string& text) {
    return Compile(text, app->Classes());
  }
  static std::vector<std::uint8_t> Compile(const std::string& text, const ClassRegistry& classes) {
    return layout::Compile(text, "bound.layout", classes, NoFiles()).stream;
  }
};

TEST_F(FormBindingTest, ReadingFillsTheFieldsAndBindsTheHandlers) {
  TBoundForm form(nullptr, Compile(kLayout));
  ASSERT_NE(form.Go, nullptr);
  ASSERT_NE(form.Tick, nullptr);
  EXPECT_EQ(form.Go->Name(), "Go");
  EXPECT_EQ(form.Go->Owner(), &form);
  EXPECT_EQ(form.Tick->Name(), "Tick");
  form.Go->OnClick(form.Go);
  EXPECT_EQ(form.clicks, 1);
}

struct Misspelt {
  const char* what;
  std::string layout;
  // The whole of the loader's message: the form, the name and what the code expects.
  std::string message;
  int line;  // where the compiler places the fault
};

std::vector<Misspelt> MisspeltLayouts() {
  const std::string of = "stored layout of Bound (TBoundForm)";
  return {
      {.what = "a field the layout lacks",
       .layout = Edited("object Tick: TTimer\n    OnTimer = TickTimer\n  end\n", ""),
       .message = of + " has no TTimer Tick for the field TBoundForm::Tick",
       .line = 1},
      {.what = "a field the layout spells otherwise",
       .layout = Edited("object Go:", "object Goo:"),
       .message = of + " has no TGoButton Go for the field TBoundForm::Go",
       .line = 1},
      {.what = "a control of another class",
       .layout = Edited("object Tick: TTimer\n    OnTimer = TickTimer", "object Tick: TGoButton"),
       .message = of + ": Tick is a TGoButton, the field TBoundForm::Tick needs a TTimer",
       .line = 5},
      {.what = "a handler the class does not publish",
       .layout = Edited("OnClick = GoClick", "OnClick = GoClik"),
       .message = of + ": unknown handler 'GoClik' for OnClick of 'Go', TBoundForm publishes "
                       "none of that name",
       .line = 3},
      {.what = "a handler that does not fit the event",
       .layout = Edited("OnClick = GoClick", "OnMouseDown = GoClick"),
       .message = of + ": binding OnMouseDown of 'Go': handler GoClick does not fit the event "
                       "OnMouseDown",
       .line = 3},
  };
}

TEST_F(FormBindingTest, AMisspeltLayoutIsRefusedByTheReaderAndByACompilerThatKnowsTheClass) {
  ClassRegistry knowing_the_form = app->Classes();
  knowing_the_form.Register(TBoundForm::StaticClass());
  EXPECT_FALSE(Compile(kLayout, knowing_the_form).empty());
  for (const Misspelt& m : MisspeltLayouts()) {
    SCOPED_TRACE(m.what);
    const int forms_before = app->GetScreen().FormCount();
    const auto read = Thrown<FormStreamError>([&] { TBoundForm form(nullptr, Compile(m.layout)); });
    if (read) {
      EXPECT_EQ(LoaderMessage(read->what()),
                m.message + " (at offset " + std::to_string(read->Offset()) + ")");
    }
    EXPECT_EQ(app->GetScreen().FormCount(), forms_before);
    // In the same words, at the place in the source.
    const auto compiled = Thrown<LayoutSourceError>([&] { Compile(m.layout, knowing_the_form); });
    if (compiled) {
      EXPECT_EQ(LoaderMessage(compiled->what()), m.message);
      EXPECT_EQ(compiled->Line(), m.line) << compiled->what();
    }
  }
}

TEST_F(FormBindingTest, AFaultAfterTheFieldsWereFilledLeavesThemEmpty) {
  TBoundForm form(nullptr);
  EXPECT_THROW(form.ReadStoredLayout(Compile(Edited("  end\nend\n",
                                                    "  end\n  object Late: TLateFault\n"
                                                    "  end\nend\n"))),
               FormStreamError);
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_EQ(form.Go, nullptr);
  EXPECT_EQ(form.Tick, nullptr);
}

}  // namespace
}  // namespace tk::test
