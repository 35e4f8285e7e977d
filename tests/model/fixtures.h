#pragma once
// Small components for the model tests: a container that nests others, a widget with a
// property of every kind and extra values like the round button's, and a form class with
// handlers. Every setter and reader logs itself with the loading flag it saw.
#include <string>
#include <vector>

#include "gfx/image.h"
#include "toolkit/model/class_info.h"
#include "toolkit/model/colors.h"
#include "toolkit/model/component.h"
#include "toolkit/model/event.h"

namespace fx {

using Notify = tk::TEvent<tk::TObject*>;
using KeyPress = tk::TEvent<tk::TObject*, char32_t&>;

// Counts live fixture components, so tests can see that a failed read freed everything.
struct Census {
  static int& Live();
};

// Nesting as controls do it: a node placed in a box joins the box's list of children; a box
// going away lets its children forget it.
class TNode : public tk::TComponent {
 public:
  explicit TNode(tk::TComponent* owner);
  ~TNode() override;
  void SetParentComponent(tk::TComponent* parent) override;
  std::vector<tk::TComponent*> GetChildren() const override;
  TNode* ParentNode() const { return parent_; }
  virtual bool AcceptsChildren() const { return false; }

  static const tk::ClassInfo& StaticClass();
  const tk::ClassInfo& Class() const override { return StaticClass(); }

 private:
  TNode* parent_ = nullptr;
  std::vector<TNode*> kids_;
};

class TBox : public TNode {
 public:
  explicit TBox(tk::TComponent* owner) : TNode(owner) {}
  bool AcceptsChildren() const override { return true; }
  void Loaded() override;

  int Width() const { return width_; }
  void SetWidth(int w);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view c);
  tk::TColor Color() const { return color_; }
  void SetColor(tk::TColor c);
  Notify OnCreate;

  // "Width+": setter called with csLoading set, "Width-" without, "Width+!" while the owner
  // was not loading; "Loaded-" for Loaded().
  std::vector<std::string> log;
  static const tk::ClassInfo& StaticClass();
  const tk::ClassInfo& Class() const override { return StaticClass(); }

 protected:
  void Log(const std::string& what);

 private:
  int width_ = 0;
  std::string caption_;
  tk::TColor color_ = tk::clBtnFace;
};

enum TBevel { bvNone, bvLowered, bvRaised };

class TWidget : public TNode {
 public:
  explicit TWidget(tk::TComponent* owner) : TNode(owner) {}
  void DefineProperties(tk::TFiler& filer) override;
  void Loaded() override;
  // Like the round button: the stored image follows the look, computed only on request.
  void ComputeStoredData() override;

  bool Flag() const { return flag_; }
  void SetFlag(bool v);
  int Left() const { return left_; }
  void SetLeft(int v);
  int Size() const { return size_; }
  void SetSize(int v);
  double Atten() const { return atten_; }
  void SetAtten(double v);
  TBevel Bevel() const { return bevel_; }
  void SetBevel(TBevel v);
  unsigned Icons() const { return icons_; }
  void SetIcons(unsigned v);
  tk::TColor Face() const { return face_; }
  void SetFace(tk::TColor v);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string_view v);
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(const std::vector<std::string>& v);
  const tk::FontAttrs& Font() const { return font_; }
  void SetFont(const tk::FontAttrs& v);
  const gfx::Image& Glyph() const { return glyph_; }
  void SetGlyph(const gfx::Image& v);
  const std::string& Secret() const { return secret_; }
  void SetSecret(std::string_view v);
  TWidget* Buddy() const { return buddy_; }
  void SetBuddy(TWidget* v);
  Notify OnClick;
  KeyPress OnKey;

  bool Valid() const { return valid_; }
  const gfx::Image& Image() const { return image_; }
  bool HasExtra() const { return has_extra_; }
  void SetHasExtra(bool v) { has_extra_ = v; }

  std::vector<std::string> log;
  bool computed_while_loading = false;
  static const tk::ClassInfo& StaticClass();
  const tk::ClassInfo& Class() const override { return StaticClass(); }

 private:
  void Log(const std::string& what);
  bool flag_ = false;
  int left_ = 0;
  int size_ = 4;
  double atten_ = 1.0;
  TBevel bevel_ = bvLowered;
  unsigned icons_ = 0;
  tk::TColor face_ = tk::clGray;
  std::string hint_;
  std::vector<std::string> lines_;
  tk::FontAttrs font_;
  gfx::Image glyph_;
  std::string secret_;
  TWidget* buddy_ = nullptr;
  bool valid_ = false;
  gfx::Image image_;
  bool has_extra_ = false;
  std::int64_t extra_number_ = 0;
  std::string extra_text_;
};

// A program's form class: publishes handlers, adds no properties.
class TForm1 : public TBox {
 public:
  explicit TForm1(tk::TComponent* owner) : TBox(owner) {}
  void OKClick(tk::TObject* sender);
  void KeyTyped(tk::TObject* sender, char32_t& key);
  void Other(tk::TObject* sender, int n);  // fits no event of the fixtures

  std::vector<tk::TObject*> clicks;
  static const tk::ClassInfo& StaticClass();
  const tk::ClassInfo& Class() const override { return StaticClass(); }
};

// TBox, TWidget (and TForm1 when `with_form`): what a reader of the fixtures registers.
tk::ClassRegistry Registry(bool with_form);

}  // namespace fx
