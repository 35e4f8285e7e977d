#pragma once
// TImage: shows a picture (a bitmap or an icon). A transparent image leaves out the pixels of
// a bitmap's bottom-left colour; an icon always shows through its mask. Canvas() draws into
// the picture, making it a bitmap of the control's size first when it is empty.
#include <optional>

#include "toolkit/forms/control.h"

namespace tk {

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;

  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }
  // Takes a copy; tells the image to repaint (so does PictureChanged after changing the
  // picture in place).
  void SetBitmap(const TBitmap& bmp);
  void SetIcon(const TIcon& icon);
  void PictureChanged();

  // The stored form of the picture: the bitmap's pixels, empty for an icon or no picture
  // (icons come from the program at run time and are not stored).
  gfx::Image PictureImage() const;
  void SetPictureImage(const gfx::Image& img);

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v);
  bool Center() const { return center_; }
  void SetCenter(bool v);

  // The picture's canvas (not the control's): hides TGraphicControl::Canvas on purpose, as
  // drawing on an image means drawing into its picture.
  TCanvas& Canvas();

  void Paint() override;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 protected:
  // The stored picture and the icon given are 96-dpi pixels: they are shown by the picture
  // rule at the control's scale.
  void ChangeScale(const DesignedLayout& designed) override;

 private:
  gfx::Rect DestRect() const;
  // The pictures as they were given, which every scaling starts from.
  std::optional<gfx::Image> designed_bitmap_;
  TIcon designed_icon_;
  TPicture picture_;
  bool transparent_ = false;
  bool stretch_ = false;
  bool center_ = false;
};

}  // namespace tk
