#pragma once
// Controls. Only forms own a native window; every control is windowless and paints into its
// form's back buffer through a canvas clipped to it. Controls later in their parent's list
// lie above earlier ones and are painted after them.
//
// Invalidation model: Invalidate() adds the control's rectangle to its form's dirty region.
// The form repaints a dirty region by painting its own background and then every visible
// control that intersects it, in order, each clipped to the region; so a windowless control
// that is not opaque always finds its parent's background under it when its Paint runs.
// Drawing outside the paint cycle (a control that paints itself at once) goes into the back
// buffer directly and is put on the screen when the loop next runs.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/geometry.h"
#include "toolkit/graphics/graphics.h"
#include "toolkit/model/component.h"
#include "toolkit/model/types.h"

namespace tk {

class TWinControl;
class TCustomForm;
class TPopupMenu;

// Behaviour switches a class sets in its constructor.
enum ControlStyleFlag : unsigned {
  csCaptureMouse = 1u << 0,  // a left press captures the pointer until the release
  csClickEvents = 1u << 1,   // a left press and release over the control make a Click()
  csDoubleClicks = 1u << 2,  // a second press in time arrives with ssDouble
  csOpaque = 1u << 3,        // paints every pixel of its rectangle
  csAcceptsControls = 1u << 4,
  // Shows something and does nothing with the pointer itself (labels, shapes, bevels, images,
  // paint boxes): a right click on it is the form's unless its slots or popup menu want it.
  csPassivePointer = 1u << 5,
  // Keeps a font of its own: it never takes its parent's, and only an assignment (SetFont,
  // each one, an equal font too) reaches FontChanged; an attribute changed in place through
  // Font() tells the control nothing. ParentFont is then a stored flag and nothing more.
  csOwnFont = 1u << 6,
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  void SetParentComponent(TComponent* parent) override;
  TCustomForm* GetParentForm() const;
  // True when the control is (through its parents) on a form that has a native window.
  bool HasParentWindow() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  gfx::Rect BoundsRect() const { return gfx::Rect::FromSize(left_, top_, width_, height_); }
  virtual gfx::Rect ClientRect() const { return {0, 0, width_, height_}; }
  gfx::Point ClientToScreen(gfx::Point p) const;
  gfx::Point ScreenToClient(gfx::Point p) const;
  // Position of the control's client origin in its form's client area.
  gfx::Point OriginInForm() const;

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  bool ParentColor() const { return parent_color_; }
  void SetParentColor(bool v);
  TFont& Font() { return *font_; }
  const TFont& Font() const { return *font_; }
  void SetFont(const TFont& f);
  bool ParentFont() const { return parent_font_; }
  void SetParentFont(bool v);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view text);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string_view h) { hint_ = h; }
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool v);
  bool ParentShowHint() const { return parent_show_hint_; }
  void SetParentShowHint(bool v);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c) { cursor_ = c; }
  TPopupMenu* PopupMenu() const { return popup_menu_; }
  void SetPopupMenu(TPopupMenu* m) { popup_menu_ = m; }
  unsigned ControlStyle() const { return control_style_; }
  // Whether a right click on the control is its own: false for a passive control with no
  // popup menu and no press or release handler, whose right click the form takes instead.
  bool ClaimsRightClick() const;

  void Invalidate();
  // Repaints at once (background first), outside the paint cycle.
  void Repaint();
  void Refresh() { Repaint(); }
  void Update();
  void BringToFront();

  // Pointer handling, called by the form's dispatcher in client coordinates. The defaults
  // fire the matching OnX slot.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Click();
  virtual void DblClick();
  // The pointer moved onto / off the control (the form sends these when the control under
  // the pointer changes, once per crossing).
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  // Whether a point of the client area belongs to the control for dispatch.
  virtual bool HitTest(int x, int y) const;
  // Alt+`c` was pressed on the form; a control that answers to that accelerator (a label
  // with FocusControl) acts and says true. The form asks every control in order.
  virtual bool DialogChar(char32_t c) {
    (void)c;
    return false;
  }
  // The canvas a form binds to its back buffer for this control (none for plain controls).
  virtual TCanvas* ControlCanvas() { return nullptr; }
  // Whether Width and Height are stored with the form (a form stores its client size).
  virtual bool SizeStored() const { return true; }
  // A ShowHint that follows the parents while ParentShowHint is set.
  bool EffectiveShowHint() const;

  // The DPI the control is laid out for: 96, the stored layouts' own, until its form is
  // scaled for a denser display.
  unsigned Dpi() const { return dpi_; }
  // Lays the control (and what it holds) out for `dpi`: place, size and its own font height
  // become those of the 96-dpi layout through gfx::ScaleToDpi. The 96-dpi values are kept
  // at the first scaling, and every later one starts from them, so a window that goes to
  // and fro between displays never drifts by rounding.
  void ScaleForDpi(unsigned dpi);

  // Painting, called by the form with Canvas() bound to the back buffer.
  virtual void PaintControl() {}
  // The caption (TextChanged) or the font (FontChanged) changed; both run before the control
  // is invalidated. Auto-sizing controls adjust their bounds here, a control that draws from
  // cached images rebuilds them.
  virtual void TextChanged() {}
  virtual void FontChanged() {}

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 protected:
  // What the control had at 96 dpi, the values every scaling starts from.
  struct DesignedLayout {
    gfx::Rect bounds;  // a form's: its place and client size
    int font_height = 0;
  };
  // Takes the designed values (the first time the control is scaled).
  virtual DesignedLayout CurrentLayout() const;
  // The designed values: those kept at the first scaling, or those of now before it.
  DesignedLayout Designed() const { return designed_ ? *designed_ : CurrentLayout(); }
  // Applies Dpi(), just changed, from `designed`: the bounds and the font by default; a
  // container scales its controls after itself, a control with cached images or pictures
  // brings them to the new scale here.
  virtual void ChangeScale(const DesignedLayout& designed);
  // The font height of `designed` at Dpi(), assigned where the font is the control's own
  // (a font taken from the parent follows the parent's).
  void ScaleFont(const DesignedLayout& designed);
  bool OwnsFont() const { return (control_style_ & csOwnFont) != 0 || !parent_font_; }
  void SetControlStyle(unsigned s) { control_style_ = s; }
  // The setter of a look value: an equal value does nothing; a changed one is stored,
  // LookChanged brings what derives from the look up to date, then the control is
  // invalidated.
  template <typename T>
  void SetLookValue(T& field, const T& value) {
    if (field == value) return;
    field = value;
    LookChanged();
    Invalidate();
  }
  // A control that caches what it draws (images) rebuilds it here.
  virtual void LookChanged() {}
  // Size change request from inside (auto-size), honouring alignment.
  void AdjustSize(int width, int height);
  // The parent's font or colour changed (or the control was just given a parent).
  void ParentFontChanged();
  void ParentColorChanged();

 private:
  friend class TWinControl;
  void FontObjectChanged();
  // What follows every font change the control hears of.
  void NotifyFontChanged();
  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  TAlign align_ = alNone;
  TColor color_ = clBtnFace;
  bool parent_color_ = true;
  std::unique_ptr<TFont> font_;
  bool parent_font_ = true;
  std::string caption_;
  std::string hint_;
  bool show_hint_ = false;
  bool parent_show_hint_ = true;
  TCursor cursor_ = crDefault;
  TPopupMenu* popup_menu_ = nullptr;
  unsigned control_style_ = csCaptureMouse | csClickEvents | csDoubleClicks;
  bool taking_parent_font_ = false;
  unsigned dpi_ = 96;
  std::optional<DesignedLayout> designed_;
};

// A windowless control with a canvas that draws onto, and reads back, what its parent
// shows at its place.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  TCanvas& Canvas() { return canvas_; }
  TCanvas* ControlCanvas() override { return &canvas_; }
  void PaintControl() override { Paint(); }
  virtual void Paint() {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 private:
  TCanvas canvas_;
};

// A control that can hold other controls and take the keyboard focus.
class TWinControl : public TControl {
  friend class TControl;

 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int i) const { return controls_.at(i); }
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  std::vector<TComponent*> GetChildren() const override;
  // The topmost visible child at a client point, descending into containers.
  TControl* ControlAtPos(gfx::Point p) const;

  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int t);
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool t) { tab_stop_ = t; }
  virtual bool CanFocus() const;
  bool Focused() const;
  void SetFocus();
  virtual void DoEnter() {}
  virtual void DoExit() {}

  // Keyboard, for the focused control: KeyDown for keys, KeyPress for typed characters.
  virtual void KeyDown(int& key, TShiftState shift);
  virtual void KeyPress(char32_t& key);
  virtual void KeyUp(int& key, TShiftState shift);
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

  TCanvas& Canvas() { return canvas_; }
  TCanvas* ControlCanvas() override { return &canvas_; }
  void PaintControl() override;
  virtual void Paint() {}
  // Lays out aligned children (alClient, alTop ...).
  void Realign();
  void Loaded() override;
  void SetBounds(int left, int top, int width, int height) override;
  // Focusable controls below this one (itself not included), in tab order.
  std::vector<TWinControl*> TabList() const;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 protected:
  void ChangeScale(const DesignedLayout& designed) override;
  // Every child control at this control's DPI.
  void ScaleChildren();
  // Frees the child controls (a container frees what it holds, as the classic library
  // does); a form calls it first thing in its destructor, while it is still a form.
  void DestroyControls();

 private:
  std::vector<TControl*> controls_;
  int tab_order_ = -1;
  bool tab_stop_ = false;
  bool aligning_ = false;
  TCanvas canvas_;
};

}  // namespace tk
