#pragma once
// A message for the user: a small modal box with a line or two of text and an OK button,
// drawn by the toolkit as every form is. OK, Enter, Space, Escape and the frame's close
// button end it.
#include <string_view>

#include "toolkit/forms/forms.h"

namespace tk {

// Shows `text` under the caption `title` above `owner` and returns when the box has closed.
void ShowMessageBox(TCustomForm& owner, std::string_view title, std::string_view text);

}  // namespace tk
