#pragma once
// Text handed between edit fields by cut, copy and paste. The platform layer has no clipboard
// service, so a program that wants its fields to share one gives them the same object;
// otherwise each field keeps its own.
#include <string>
#include <string_view>

namespace tk {

class TextClipboard {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string_view t) { text_ = t; }

 private:
  std::string text_;
};

}  // namespace tk
