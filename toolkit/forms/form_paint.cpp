// TCustomForm painting: the dirty rectangle, the paint cycle and presenting.
#include "gfx/draw.h"
#include "toolkit/forms/forms.h"
#include "toolkit/graphics/color_resolve.h"

namespace tk {

void TCustomForm::Paint() {
  OnPaint(this);
}

void TCustomForm::ResizeBackBuffer() {
  if (!pixels_deferred_) back_buffer_.SetSize(client_width_, client_height_);
  dirty_ = ClientRect();
  present_ = {};
  LayoutChanged();
}

void TCustomForm::ReleasePixels() {
  if (Visible()) return;
  back_buffer_ = gfx::Image();
  pixels_deferred_ = true;
  dirty_ = ClientRect();
  present_ = {};
  if (window_) window_->ReleasePicture();
}

void TCustomForm::EnsurePixels() {
  if (!pixels_deferred_) return;
  pixels_deferred_ = false;
  back_buffer_.SetSize(client_width_, client_height_);
  LayoutChanged();
}

void TCustomForm::InvalidateRect(const gfx::Rect& r) {
  dirty_ = dirty_.Union(r.Intersect(ClientRect()));
}

void TCustomForm::MarkPresent(const gfx::Rect& r) {
  present_ = present_.Union(r.Intersect(ClientRect()));
}

void TCustomForm::RepaintRect(const gfx::Rect& r) {
  const gfx::Rect area = r.Intersect(ClientRect());
  if (area.Empty()) return;
  EnsurePixels();
  if (painting_) {
    InvalidateRect(area);
    return;
  }
  PaintRegion(area);
  MarkPresent(area);
  // What a dirty rectangle held inside the repainted area is done.
  if (!dirty_.Empty() && area.Intersect(dirty_) == dirty_) dirty_ = {};
  if (window_ && Visible() && !present_.Empty()) {
    window_->Present(back_buffer_, present_);
    present_ = {};
  }
}

void TCustomForm::UpdateNow() {
  // A hidden form keeps its dirty rectangle for when it shows; a paint handler that pumps
  // messages does not start a second paint cycle inside the first.
  if (!Visible() || back_buffer_.Empty() || painting_) return;
  if (!dirty_.Empty()) {
    const gfx::Rect area = dirty_;
    dirty_ = {};
    PaintRegion(area);
    MarkPresent(area);
  }
  if (window_ && !present_.Empty()) {
    window_->Present(back_buffer_, present_);
    present_ = {};
  }
}

void TCustomForm::PaintForShow() {
  EnsurePixels();
  // A paint handler that shows its own form keeps the cycle it is in.
  if (!painting_ && !dirty_.Empty()) {
    const gfx::Rect area = dirty_;
    dirty_ = {};
    PaintRegion(area);
  }
  present_ = {};
}

void TCustomForm::PaintRegion(const gfx::Rect& region) {
  EnsurePixels();
  if (back_buffer_.Empty()) return;
  painting_ = true;
  struct Done {
    TCustomForm& f;
    ~Done() {
      f.painting_ = false;
      f.LayoutChanged();
    }
  } done{*this};
  // The background goes straight into the buffer: the form's canvas keeps the brush the
  // program gave it.
  gfx::FillRect(back_buffer_, region, ColorToRGB(Color()));
  Canvas().BindImage(&back_buffer_, {0, 0}, region);
  Paint();
  for (int i = 0; i < ControlCount(); ++i) PaintTree(Controls(i), region, ClientRect());
}

void TCustomForm::PaintTree(TControl* c, const gfx::Rect& region, const gfx::Rect& parent_clip) {
  if (!c->Visible()) return;
  const gfx::Point o = c->OriginInForm();
  const gfx::Rect place = gfx::Rect::FromSize(o.x, o.y, c->Width(), c->Height());
  const gfx::Rect own = place.Intersect(parent_clip);
  const gfx::Rect clip = own.Intersect(region);
  if (clip.Empty()) return;
  if (TCanvas* canvas = c->ControlCanvas()) canvas->BindImage(&back_buffer_, o, clip);
  c->PaintControl();
  if (auto* w = As<TWinControl>(c)) {
    for (int i = 0; i < w->ControlCount(); ++i) PaintTree(w->Controls(i), region, own);
  }
}

void TCustomForm::LayoutChanged() {
  if (painting_ || ComponentState() & csDestroying) return;
  Canvas().BindImage(&back_buffer_);
  Canvas().on_changed = [this](const gfx::Rect& r) {
    if (!painting_) MarkPresent(r);
  };
  for (int i = 0; i < ControlCount(); ++i) BindCanvasTree(Controls(i), ClientRect(), true);
}

void TCustomForm::BindCanvasTree(TControl* c, const gfx::Rect& parent_clip, bool visible) {
  visible = visible && c->Visible();
  const gfx::Point o = c->OriginInForm();
  const gfx::Rect own =
      visible ? gfx::Rect::FromSize(o.x, o.y, c->Width(), c->Height()).Intersect(parent_clip)
              : gfx::Rect{};
  if (TCanvas* canvas = c->ControlCanvas()) {
    // Outside the paint cycle a control draws into its own visible place, and what it
    // draws is put on the screen when the loop next runs.
    canvas->BindImage(&back_buffer_, o, own);
    canvas->on_changed = [this](const gfx::Rect& r) {
      if (!painting_) MarkPresent(r);
    };
  }
  if (auto* w = As<TWinControl>(c)) {
    for (int i = 0; i < w->ControlCount(); ++i) BindCanvasTree(w->Controls(i), own, visible);
  }
}

}  // namespace tk
