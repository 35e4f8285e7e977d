#pragma once
// Saves a canvas's pen, brush, font, origin and clip and puts them back when it goes out of
// scope, so a painting helper can change them freely without leaking its settings to the
// caller.
#include "toolkit/graphics/graphics.h"

namespace tk {

class SavedCanvasState {
 public:
  explicit SavedCanvasState(TCanvas& canvas)
      : canvas_(canvas),
        pen_(canvas.Pen()),
        brush_(canvas.Brush()),
        origin_(canvas.Origin()),
        clip_(canvas.ClipRect()) {
    font_.Assign(canvas.Font());
  }
  ~SavedCanvasState() {
    canvas_.Pen() = pen_;
    canvas_.Brush() = brush_;
    canvas_.Font().Assign(font_);
    canvas_.SetPlacement(origin_, clip_);
  }
  SavedCanvasState(const SavedCanvasState&) = delete;
  SavedCanvasState& operator=(const SavedCanvasState&) = delete;

 private:
  TCanvas& canvas_;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  gfx::Point origin_;
  gfx::Rect clip_;
};

}  // namespace tk
