// label_render TEXT OUT.bmp [HEIGHT | FACE HEIGHT TEXT-COLOUR]: draws TEXT as the programs'
// labels draw it (the window system's text engine, by default "MS Sans Serif" at height -11
// in the window-text colour on the button-face colour; with a height alone, the same at that
// height, as a scaled form draws it; with a face, in that face, height and BBGGRR colour on
// black) into a BMP, 4 pixels in from its top-left corner, and prints the
// background colour (BBGGRR hex), for the end-to-end tests that compare a label on the
// screen with the text it must show. TEXT may spell a character as \\uXXXX: a Windows
// program's arguments come in the system's code page, which need not hold it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "base/utf8.h"

#include "gfx/bmp.h"
#include "platform/platform.h"

namespace {

std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "\\u" && i + 6 <= text.size()) {
      const std::string hex(text.substr(i + 2, 4));
      if (hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
        base::utf8::Append(out, static_cast<char32_t>(std::stoul(hex, nullptr, 16)));
        i += 5;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4 && argc != 6) {
    std::cerr << "usage: label_render TEXT OUT.bmp [HEIGHT | FACE HEIGHT TEXT-COLOUR]\n";
    return 2;
  }
  try {
    std::unique_ptr<platform::Platform> p = platform::CreateNativePlatform();
    platform::FontSpec font;  // "MS Sans Serif", -11, regular
    gfx::Color bg = p->SysColor(platform::SystemColor::kBtnFace);
    gfx::Color fg = p->SysColor(platform::SystemColor::kWindowText);
    if (argc == 4) font.height = std::stoi(argv[3]);
    if (argc == 6) {
      font.name = argv[3];
      font.height = std::stoi(argv[4]);
      fg = static_cast<gfx::Color>(std::stoul(argv[5], nullptr, 16));
      bg = gfx::kBlack;
    }
    const std::string text = Unescaped(argv[1]);
    const platform::TextExtent e = p->Text().Measure(font, text);
    gfx::Image img(e.width + 8, e.height + 8);
    img.Fill(bg);
    p->Text().Draw(img, img.Bounds(), 4, 4, font, text, fg, platform::TextRendering::kAntialiased);
    const std::vector<std::uint8_t> bytes = gfx::WriteBmp(img);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "label_render: cannot write " << argv[2] << "\n";
      return 1;
    }
    std::printf("%06x\n", static_cast<unsigned>(bg & 0xFFFFFF));
  } catch (const std::exception& e) {
    std::cerr << "label_render: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
