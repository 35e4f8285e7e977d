// TCustomForm at the DPI of its window: the layout read at 96 dpi scaled once when it has
// been read, and again whenever the window meets another DPI.
#include "gfx/dpi_scale.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"

namespace tk {

unsigned TCustomForm::WindowDpi() {
  if (Application && Application->DpiOverride()) return *Application->DpiOverride();
  platform::NativeWindow* w = Handle();
  return w ? w->Dpi() : gfx::kDesignDpi;
}

gfx::Size TCustomForm::ClientSizeAtDpi(unsigned dpi) const {
  const DesignedLayout designed = Designed();
  return {gfx::ScaleToDpi(designed.bounds.Width(), dpi),
          gfx::ScaleToDpi(designed.bounds.Height(), dpi)};
}

TControl::DesignedLayout TCustomForm::CurrentLayout() const {
  // A form's place is a place on the screen, not a length of its layout: only the client
  // size is designed.
  return {gfx::Rect::FromSize(Left(), Top(), client_width_, client_height_), Font().Height()};
}

void TCustomForm::ChangeScale(const DesignedLayout& designed) {
  const gfx::Point origin{Left() + frame_.left, Top() + frame_.top};
  const gfx::Size client = ClientSizeAtDpi(Dpi());
  ScaleFont(designed);
  SetBounds(origin.x - frame_.left, origin.y - frame_.top,
            client.width + frame_.left + frame_.right, client.height + frame_.top + frame_.bottom);
  ScaleChildren();
  Realign();
  LayoutChanged();
  Invalidate();
}

void TCustomForm::HandleDpiChanged(unsigned dpi, const gfx::Rect& suggested) {
  if (Application && Application->DpiOverride()) return;
  if (!suggested.Empty()) {
    // The system's place for the new DPI: the client origin goes there before the layout
    // grows, so the one move below lands where the system wanted.
    TWinControl::SetBounds(suggested.left - frame_.left, suggested.top - frame_.top, Width(),
                           Height());
  }
  ScaleForDpi(dpi);
}

}  // namespace tk
