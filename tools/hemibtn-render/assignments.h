#pragma once
// Property=Value assignments applied to a round button made at run time, each through its
// setter, in the order given.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "components/hemisphere/Hemibtn.h"

namespace hemibtn_render {

// A bad assignment: unknown property, malformed value, unreadable glyph file.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Assignment {
  std::string name;
  std::string value;
};

// "Name=Value"; throws UsageError without a '=' or with an empty name.
Assignment ParseAssignment(std::string_view arg);

// Values are written as in a layout source: numbers, identifiers (hbLowered, bsSingle),
// True/False, colour numbers or names (clGray, 57311, $00DFDF or 0x00DFDF). Left, Top,
// Width and Height given one after another are applied together by one SetBounds. The
// font's attributes are set as Font.Name, Font.Height, Font.Color, Font.Style
// (fsBold,fsItalic,...), each assigning a whole font. Glyph=FILE.bmp reads a BMP file.
void ApplyAssignments(hemi::THemisphereButton& button, const std::vector<Assignment>& list);

}  // namespace hemibtn_render
