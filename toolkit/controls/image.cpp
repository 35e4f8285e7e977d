#include "toolkit/controls/image.h"

#include "gfx/dpi_scale.h"
#include "gfx/picture_scale.h"
#include "toolkit/controls/menus.h"
#include "toolkit/forms/control_props.h"
#include "toolkit/model/class_builder.h"

namespace tk {

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 105, 105);
  SetControlStyle(ControlStyle() | csPassivePointer);
}

TImage::~TImage() = default;

void TImage::SetBitmap(const TBitmap& bmp) {
  picture_.SetBitmap(bmp);
  PictureChanged();
}

void TImage::SetIcon(const TIcon& icon) {
  designed_icon_.Assign(icon);
  if (Dpi() == gfx::kDesignDpi) {
    picture_.SetIcon(icon);
  } else {
    TIcon scaled;
    scaled.AssignScaled(icon, Dpi());
    picture_.SetIcon(scaled);
  }
  PictureChanged();
}

void TImage::ChangeScale(const DesignedLayout& designed) {
  TGraphicControl::ChangeScale(designed);
  if (picture_.Icon() != nullptr) {
    SetIcon(TIcon(designed_icon_));
    return;
  }
  if (!designed_bitmap_) designed_bitmap_ = PictureImage();
  if (designed_bitmap_->Empty()) return;
  picture_.Bitmap().SetImage(gfx::ScalePictureToDpi(*designed_bitmap_, Dpi()));
  PictureChanged();
}

void TImage::PictureChanged() {
  Invalidate();
}

gfx::Image TImage::PictureImage() const {
  if (picture_.Icon() != nullptr) return {};
  const TGraphic* g = picture_.Graphic();
  if (g == nullptr || g->Empty()) return {};
  return static_cast<const TBitmap*>(g)->Image();
}

void TImage::SetPictureImage(const gfx::Image& img) {
  if (img.Empty()) {
    picture_.Clear();
  } else {
    picture_.Bitmap().SetImage(img);
  }
  PictureChanged();
}

void TImage::SetTransparent(bool v) {
  if (transparent_ == v) return;
  transparent_ = v;
  Invalidate();
}

void TImage::SetStretch(bool v) {
  if (stretch_ == v) return;
  stretch_ = v;
  Invalidate();
}

void TImage::SetCenter(bool v) {
  if (center_ == v) return;
  center_ = v;
  Invalidate();
}

TCanvas& TImage::Canvas() {
  if (picture_.Icon() == nullptr && (picture_.Graphic() == nullptr || picture_.Width() == 0)) {
    picture_.Bitmap().SetSize(Width(), Height());
  }
  TBitmap& bmp = picture_.Bitmap();
  // Drawing into the picture must show, so every stroke repaints the image.
  bmp.Canvas().on_changed = [this](const gfx::Rect&) { Invalidate(); };
  return bmp.Canvas();
}

gfx::Rect TImage::DestRect() const {
  const int pw = picture_.Width();
  const int ph = picture_.Height();
  if (stretch_) return ClientRect();
  int x = 0;
  int y = 0;
  if (center_) {
    x = (Width() - pw) / 2;
    y = (Height() - ph) / 2;
  }
  return gfx::Rect::FromSize(x, y, pw, ph);
}

void TImage::Paint() {
  const TGraphic* g = picture_.Graphic();
  if (g == nullptr || g->Empty()) return;
  TCanvas& canvas = TGraphicControl::Canvas();
  if (picture_.Icon() == nullptr) {
    // The bitmap's own flag decides how DrawOn treats its bottom-left colour.
    TBitmap& bmp = picture_.Bitmap();
    bmp.SetTransparent(transparent_);
  }
  g->DrawOn(canvas, DestRect());
}

const ClassInfo& TImage::StaticClass() {
  static const ClassInfo info = [] {
    ClassBuilder<TImage> b("TImage", &TGraphicControl::StaticClass());
    props::Align(b);
    b.Bool("Center", &TImage::Center, &TImage::SetCenter, false);
    props::Cursor(b);
    props::ParentShowHint(b);
    b.Picture("Picture", &TImage::PictureImage, &TImage::SetPictureImage, gfx::Image());
    props::PopupMenu(b);
    props::ShowHint(b);
    b.Bool("Stretch", &TImage::Stretch, &TImage::SetStretch, false);
    b.Bool("Transparent", &TImage::Transparent, &TImage::SetTransparent, false);
    props::Visible(b);
    props::OnClick(b);
    props::OnDblClick(b);
    props::MouseEvents(b);
    return b.Build();
  }();
  return info;
}

}  // namespace tk
