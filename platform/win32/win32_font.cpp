#include "platform/win32/win32_font.h"

#include <algorithm>
#include <string>

#include "platform/win32/utf16.h"

namespace platform::win32 {

LOGFONTW LogFontFor(const FontSpec& font, int escapement, TextRendering rendering) {
  LOGFONTW lf{};
  lf.lfHeight = std::clamp(font.height, -kMaxFontHeight, kMaxFontHeight);
  lf.lfEscapement = escapement;
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.italic;
  lf.lfUnderline = font.underline;
  lf.lfStrikeOut = font.strikeout;
  lf.lfCharSet = DEFAULT_CHARSET;
  const bool angled = escapement % 3600 != 0;
  // Only outline fonts turn; asking for TrueType makes GDI prefer one when the text is angled.
  lf.lfOutPrecision = angled ? OUT_TT_PRECIS : OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = angled ? CLIP_LH_ANGLES : CLIP_DEFAULT_PRECIS;
  const bool proof = font.quality == FontQuality::kProof;
  // Aliased text goes into masks, which must stay black and white whatever was asked.
  if (rendering == TextRendering::kAliased) {
    lf.lfQuality = NONANTIALIASED_QUALITY;
  } else {
    lf.lfQuality = proof ? PROOF_QUALITY : ANTIALIASED_QUALITY;
  }
  lf.lfPitchAndFamily = proof ? 4 : DEFAULT_PITCH | FF_DONTCARE;
  // LOGFONT holds 31 characters and the zero; a longer name names no font anyway.
  std::wstring face = Utf8ToUtf16(font.name);
  if (face.size() > LF_FACESIZE - 1) face.resize(LF_FACESIZE - 1);
  std::copy(face.begin(), face.end(), lf.lfFaceName);
  return lf;
}

}  // namespace platform::win32
