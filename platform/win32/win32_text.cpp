// Text through GDI fonts. GDI draws white text on black into a scratch DIB; the grey levels
// are the coverage with which the colour is laid over our image, so the background around
// the glyphs is never touched. Measuring selects the very font that draws.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <numbers>
#include <vector>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_font.h"
#include "platform/win32/win32_gdi.h"
#include "platform/win32/win32_present.h"

namespace platform::win32 {
namespace {

// Longer texts are cut: GDI gets slow and its counts are ints. Measure and Draw cut alike.
constexpr std::size_t kMaxTextUnits = 65536;
constexpr std::size_t kFontCacheSize = 16;

struct FontKey {
  FontSpec font;
  int escapement = 0;
  TextRendering rendering = TextRendering::kAntialiased;
  friend bool operator==(const FontKey&, const FontKey&) = default;
};

GdiObject CreateGdiFont(const FontKey& key) {
  const LOGFONTW lf = LogFontFor(key.font, key.escapement, key.rendering);
  return GdiObject(CreateFontIndirectW(&lf));
}

std::wstring TextUnits(std::string_view utf8) {
  std::wstring text = Utf8ToUtf16(utf8);
  if (text.size() > kMaxTextUnits) text = std::wstring(CutToChars(text, kMaxTextUnits / 2));
  return text;
}

class Win32TextEngine final : public TextEngine {
 public:
  Win32TextEngine() {
    if (!dc_) throw PlatformError("cannot create a memory device context for text");
  }
  Win32TextEngine(const Win32TextEngine&) = delete;
  Win32TextEngine& operator=(const Win32TextEngine&) = delete;

  TextExtent Measure(const FontSpec& font, std::string_view utf8) override {
    const std::wstring text = TextUnits(utf8);
    return MeasureUnits(Font({font, 0, TextRendering::kAntialiased}), text);
  }

  void Draw(gfx::Image& dst, const gfx::Rect& clip, int x, int y, const FontSpec& font,
            std::string_view utf8, gfx::Color color, TextRendering rendering,
            int escapement_tenths) override {
    const std::wstring text = TextUnits(utf8);
    if (text.empty()) return;
    const int escapement = escapement_tenths % 3600;
    void* gdi_font = Font({font, escapement, rendering});
    if (gdi_font == nullptr) return;
    const TextExtent extent = MeasureUnits(gdi_font, text);
    const gfx::Rect box =
        CellBounds(x, y, extent, escapement).Intersect(clip).Intersect(dst.Bounds());
    if (box.Empty()) return;

    DibSection scratch(box.Width(), box.Height());
    if (!scratch.Valid()) return;
    std::memset(scratch.Bits(), 0,
                static_cast<std::size_t>(box.Width()) * box.Height() * sizeof(std::uint32_t));
    HDC dc = static_cast<HDC>(scratch.Dc());
    {
      Selection font_in(dc, gdi_font);
      SetTextColor(dc, RGB(255, 255, 255));
      SetBkMode(dc, TRANSPARENT);
      SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
      // Each character is placed at the advance the measuring gives it: left to itself, GDI
      // may lay a line out with other advances than it measures (Wine spaces a smoothed
      // small font by its hinted glyphs, 'www' five pixels wider than measured), and the
      // text would run past the width it was wrapped and clipped to.
      const std::vector<int> advances = Advances(dc, text);
      ExtTextOutW(dc, x - box.left, y - box.top, 0, nullptr, text.c_str(),
                  static_cast<UINT>(text.size()), advances.empty() ? nullptr : advances.data());
    }
    scratch.Flush();
    Merge(dst, box, scratch, color, rendering);
  }

 private:
  struct CachedFont {
    FontKey key;
    GdiObject font;
  };

  // The font for `key`, made once and kept among the last few used.
  void* Font(const FontKey& key) {
    auto it = std::find_if(fonts_.begin(), fonts_.end(),
                           [&](const CachedFont& f) { return f.key == key; });
    if (it != fonts_.end()) {
      fonts_.splice(fonts_.begin(), fonts_, it);
      return fonts_.front().font.Get();
    }
    GdiObject made = CreateGdiFont(key);
    if (!made) return nullptr;
    fonts_.push_front({key, std::move(made)});
    if (fonts_.size() > kFontCacheSize) fonts_.pop_back();
    return fonts_.front().font.Get();
  }

  // The advance of each UTF-16 unit of `text` in the font selected into `dc`, as
  // GetTextExtentPoint32 sums them; empty when GDI cannot tell.
  static std::vector<int> Advances(HDC dc, const std::wstring& text) {
    std::vector<int> ends(text.size());
    SIZE size{};
    if (text.empty() || !GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()), 0,
                                               nullptr, ends.data(), &size)) {
      return {};
    }
    std::vector<int> advances(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) advances[i] = ends[i] - (i > 0 ? ends[i - 1] : 0);
    return advances;
  }

  TextExtent MeasureUnits(void* gdi_font, const std::wstring& text) {
    if (gdi_font == nullptr) return {};
    HDC dc = static_cast<HDC>(dc_.Get());
    Selection font_in(dc, gdi_font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SIZE size{};
    if (!text.empty())
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return {static_cast<int>(size.cx), static_cast<int>(tm.tmHeight),
            static_cast<int>(tm.tmAscent)};
  }

  // The screen box that holds the text cell turned by `escapement` about its top-left
  // corner, with room for overhangs (italics, antialiasing) on every side.
  static gfx::Rect CellBounds(int x, int y, const TextExtent& e, int escapement) {
    const double a = escapement / 10.0 * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // Text space: u along the baseline, v downwards; the screen's y grows downwards too.
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    for (const auto& [u, v] :
         {std::pair{0.0, 0.0}, std::pair{double(e.width), 0.0}, std::pair{0.0, double(e.height)},
          std::pair{double(e.width), double(e.height)}}) {
      const double sx = u * c + v * s;
      const double sy = -u * s + v * c;
      min_x = std::min(min_x, sx);
      max_x = std::max(max_x, sx);
      min_y = std::min(min_y, sy);
      max_y = std::max(max_y, sy);
    }
    const double pad = e.height / 3.0 + 2.0;
    auto to_int = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    return {to_int(x + std::floor(min_x - pad)), to_int(y + std::floor(min_y - pad)),
            to_int(x + std::ceil(max_x + pad)), to_int(y + std::ceil(max_y + pad))};
  }

  static void Merge(gfx::Image& dst, const gfx::Rect& box, const DibSection& scratch,
                    gfx::Color color, TextRendering rendering) {
    const int cr = gfx::RedOf(color), cg = gfx::GreenOf(color), cb = gfx::BlueOf(color);
    for (int row = 0; row < box.Height(); ++row) {
      const std::uint32_t* cover = scratch.Bits() + static_cast<std::size_t>(row) * box.Width();
      gfx::Color* out = dst.Row(box.top + row) + box.left;
      for (int col = 0; col < box.Width(); ++col) {
        const std::uint32_t p = cover[col];
        // Grey antialiasing gives equal channels; should the system smooth per sub-pixel
        // anyway, the strongest channel keeps thin strokes from fading.
        const int k = static_cast<int>(std::max({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF}));
        if (k == 0) continue;
        if (rendering == TextRendering::kAliased) {
          if (k >= 128) out[col] = color & 0xFFFFFF;
          continue;
        }
        const gfx::Color d = out[col];
        auto mix = [k](int under, int over) { return (under * (255 - k) + over * k + 127) / 255; };
        out[col] = gfx::MakeColor(mix(gfx::RedOf(d), cr), mix(gfx::GreenOf(d), cg),
                                  mix(gfx::BlueOf(d), cb));
      }
    }
  }

  // The fonts go before the device context they were selected into.
  MemoryDc dc_ = NewMemoryDc();
  std::list<CachedFont> fonts_;
};

}  // namespace

std::unique_ptr<TextEngine> MakeTextEngine() {
  return std::make_unique<Win32TextEngine>();
}

}  // namespace platform::win32
