#include "pixmap.h"

#include <charconv>
#include <sstream>

namespace pixmap {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The next blank-separated word of `s`, removed from it.
std::string_view NextWord(std::string_view& s) {
  s = Trim(s);
  std::size_t end = s.find_first_of(" \t");
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end == std::string_view::npos ? s.size() : end);
  return word;
}

[[noreturn]] void Fail(int line, const std::string& what) {
  throw ParseError("line " + std::to_string(line) + ": " + what);
}

Pixel ParseColour(std::string_view word, int line) {
  if (word == "none") return std::nullopt;
  if (word.size() != 6) Fail(line, "colour '" + std::string(word) + "' is not RRGGBB or none");
  std::uint32_t rgb = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), rgb, 16);
  if (ec != std::errc() || end != word.data() + word.size()) {
    Fail(line, "colour '" + std::string(word) + "' is not RRGGBB or none");
  }
  const std::uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r | (g << 8) | (b << 16);
}

}  // namespace

Pixmap Parse(std::string_view text) {
  std::map<char, Pixel> legend;
  std::vector<std::string_view> rows;
  bool in_pixels = false;
  int bits = 32;
  int line_no = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (in_pixels) {
      // A row may hold the blank or the '#' as pixel characters, so rows are not trimmed;
      // an empty line ends the picture.
      if (line.empty()) {
        in_pixels = false;
        continue;
      }
      for (char c : line) {
        if (!legend.contains(c)) Fail(line_no, std::string("character '") + c + "' has no colour");
      }
      if (!rows.empty() && line.size() != rows.front().size()) {
        Fail(line_no, "row is " + std::to_string(line.size()) + " pixels wide, the first is " +
                          std::to_string(rows.front().size()));
      }
      rows.push_back(line);
      continue;
    }
    std::string_view rest = Trim(line);
    if (rest.empty() || rest.front() == '#') continue;
    std::string_view keyword = NextWord(rest);
    if (keyword == "colour") {
      rest = Trim(rest);
      if (rest.empty()) Fail(line_no, "colour needs a character and a value");
      char c = rest.front();
      rest.remove_prefix(1);
      if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') {
        Fail(line_no, "a legend entry names exactly one character");
      }
      if (legend.contains(c)) Fail(line_no, std::string("character '") + c + "' defined twice");
      legend[c] = ParseColour(NextWord(rest), line_no);  // the rest of the line is a comment
    } else if (keyword == "bits") {
      std::string_view value = NextWord(rest);
      if (value == "32" || value == "24" || value == "4") {
        bits = value == "32" ? 32 : value == "24" ? 24 : 4;
      } else {
        Fail(line_no, "bits is 32, 24 or 4");
      }
    } else if (keyword == "pixels") {
      if (!rows.empty()) Fail(line_no, "a second picture");
      in_pixels = true;
    } else {
      Fail(line_no, "unknown keyword '" + std::string(keyword) + "'");
    }
  }
  if (rows.empty() || rows.front().empty()) throw ParseError("no pixel rows");

  Pixmap map;
  map.width = static_cast<int>(rows.front().size());
  map.height = static_cast<int>(rows.size());
  map.bits = bits;
  map.pixels.reserve(static_cast<std::size_t>(map.width) * map.height);
  for (std::string_view row : rows) {
    for (char c : row) map.pixels.push_back(legend.at(c));
  }
  return map;
}

}  // namespace pixmap
