// FindResource on Windows: the resource section of the executable. Form streams are RCDATA
// and come as they are; bitmaps (RT_BITMAP) lack the BMP file header and icons are an icon
// group pointing at images, so those two are converted once into the whole BMP files the
// interface promises (see platform/embedded/resource_images.h for the icon form).
#include <windows.h>
// The Win32 macro would rename our own FindResource below.
#undef FindResource

#include <string>
#include <utility>
#include <vector>

#include "platform/embedded/resource_images.h"
#include "platform/resources.h"

namespace platform {
namespace {

using Bytes = std::span<const std::uint8_t>;

// "100" names the resource number 100; anything else is a name (compared without case).
struct ResourceName {
  explicit ResourceName(std::string_view name) {
    bool digits = !name.empty() && name.size() <= 5;
    unsigned long n = 0;
    for (char c : name) {
      digits = digits && c >= '0' && c <= '9';
      if (digits) n = n * 10 + static_cast<unsigned long>(c - '0');
    }
    if (digits && n <= 0xFFFF) {
      id = static_cast<WORD>(n);
    } else {
      for (char c : name) text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
  }
  LPCWSTR Get() const { return text.empty() ? MAKEINTRESOURCEW(id) : text.c_str(); }
  WORD id = 0;
  std::wstring text;
};

std::optional<Bytes> Raw(LPCWSTR name, LPCWSTR type) {
  HRSRC found = FindResourceW(nullptr, name, type);
  if (!found) return std::nullopt;
  HGLOBAL loaded = LoadResource(nullptr, found);
  const DWORD size = SizeofResource(nullptr, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return std::nullopt;
  return Bytes(static_cast<const std::uint8_t*>(data), size);
}

std::vector<std::uint8_t> Convert(ResourceKind kind, const ResourceName& name, bool& ok) {
  ok = false;
  try {
    if (kind == ResourceKind::kBitmap) {
      auto dib = Raw(name.Get(), MAKEINTRESOURCEW(2) /* RT_BITMAP */);
      if (!dib) return {};
      auto file = BmpFileFromDib(*dib);
      ok = true;
      return file;
    }
    auto group = Raw(name.Get(), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    if (!group) return {};
    auto image = Raw(MAKEINTRESOURCEW(IconGroupImageId(*group)), MAKEINTRESOURCEW(3) /* RT_ICON */);
    if (!image) return {};
    auto file = IconBmpFromDib(*image);
    ok = true;
    return file;
  } catch (const ResourceImageError&) {
    return {};  // a resource the program was linked with but cannot use: as if absent
  }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> FindResource(ResourceKind kind, std::string_view name) {
  const ResourceName rn(name);
  if (kind == ResourceKind::kFormStream) {
    auto raw = Raw(rn.Get(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!raw) return std::nullopt;
    return std::vector<std::uint8_t>(raw->begin(), raw->end());
  }
  bool ok = false;
  std::vector<std::uint8_t> file = Convert(kind, rn, ok);
  if (!ok) return std::nullopt;
  return file;
}

}  // namespace platform
