#pragma once
// A layout source using every kind of value, and the picture it refers to.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "gfx/bmp.h"
#include "toolkit/stored/layout_source.h"

namespace fx {

inline const char* const kSampleSource =
    R"(// The fixture form: a box with a nested box and two widgets.
object Form1: TForm1(TBox)
  Width = 137
  Caption = "Kalvoro \u{2013} Größe"
  OnCreate = OKClick
  object Panel: TBox
    Color = clYellow
    object OK: TWidget
      Left = 8
      Flag = False
      Size = 25
      Face = 49408
      Bevel = bvRaised
      Icons = [biC, biA]
      Hint = "Fenster auswählen: " +
             "Maustaste gedrückt halten"
      Lines = ["eins", "zwei \"drei\""]
      Font.Name = "Wingdings"
      Font.Style = [fsBold, fsUnderline]
      Font.Color = clWhite
      Buddy = Cancel
      OnClick = OKClick
      OnKey = KeyTyped
      Glyph = picture("glyph.bmp")
      Secret = "never stored"
      Atten = 0.75
    end
  end
  object Cancel: TWidget
    Size = 41
    Face = 0x8000000F
    Left = -3
    Buddy = OK
  end
end
)";

inline gfx::Image SampleGlyph() {
  gfx::Image img(4, 2);
  img.SetPixel(0, 0, 0x0000FF);
  img.SetPixel(3, 1, 0x00FF00);
  return img;
}

inline tk::layout::FileLoader SampleFiles() {
  return [](const std::string& path) -> std::vector<std::uint8_t> {
    if (path == "glyph.bmp") return gfx::WriteBmp(SampleGlyph());
    throw std::runtime_error("no such file");
  };
}

}  // namespace fx
