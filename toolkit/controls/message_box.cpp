#include "toolkit/controls/message_box.h"

#include <algorithm>
#include <memory>

#include "toolkit/controls/flat_button.h"
#include "toolkit/controls/label.h"
#include "toolkit/forms/application.h"

namespace tk {
namespace {

constexpr int kMargin = 16;
constexpr int kTextWidth = 320;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;

}  // namespace

void ShowMessageBox(TCustomForm& owner, std::string_view title, std::string_view text) {
  // Freed here, not by the application: the box lives exactly as long as this call.
  auto box = std::make_unique<TForm>(nullptr);
  box->SetBorderStyle(bsDialog);
  box->SetBorderIcons(biSystemMenu);
  box->SetPosition(poMainFormCenter);
  box->SetCaption(title);
  box->SetKeyPreview(true);

  auto* message = new TLabel(box.get());
  message->SetParent(box.get());
  message->SetShowAccelChar(false);
  message->SetWordWrap(true);
  message->SetBounds(kMargin, kMargin, kTextWidth, 0);
  message->SetCaption(text);
  message->AdjustBounds();

  auto* ok = new TFlatButton(box.get());
  ok->SetParent(box.get());
  ok->SetCaption("OK");
  const int width = kTextWidth + 2 * kMargin;
  const int button_top = message->Top() + std::max(message->Height(), 1) + kMargin;
  ok->SetBounds((width - kButtonWidth) / 2, button_top, kButtonWidth, kButtonHeight);
  ok->OnClick = TNotifyEvent([form = box.get()](TObject*) { form->SetModalResult(mrOk); });
  box->OnKeyDown = TKeyEvent([form = box.get()](TObject*, int& key, TShiftState) {
    if (key == platform::key::kEscape || key == platform::key::kReturn) {
      form->SetModalResult(mrOk);
      key = 0;
    }
  });
  box->SetClientWidth(width);
  box->SetClientHeight(button_top + kButtonHeight + kMargin);
  box->SetActiveControl(ok);
  box->AfterConstruction();
  box->ShowModal(owner);
  box->BeforeDestruction();
}

}  // namespace tk
