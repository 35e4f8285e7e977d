#include "base/grapheme.h"

#include <algorithm>
#include <iterator>

#include "base/utf8.h"

namespace base::grapheme {
namespace {

enum class GraphemeClass : unsigned char {
  kOther,
  kControl,
  kExtend,
  kZwj,
  kSpacingMark,
  kPrepend,
  kRegional,
  kL,
  kV,
  kT,
  kLv,
  kLvt,
  kPictographic,
};

struct Range {
  char32_t first, last;
  GraphemeClass klass;
};

constexpr Range kRanges[] = {
#include "base/grapheme_classes.inc"
};

GraphemeClass ClassOf(char32_t c) {
  const Range* end = std::end(kRanges);
  const Range* r = std::upper_bound(std::begin(kRanges), end, c,
                                    [](char32_t v, const Range& x) { return v < x.first; });
  if (r == std::begin(kRanges)) return GraphemeClass::kOther;
  --r;
  return c <= r->last ? r->klass : GraphemeClass::kOther;
}

}  // namespace

std::size_t ClusterEnd(std::u32string_view text, std::size_t pos) {
  using G = GraphemeClass;
  if (pos >= text.size()) return text.size();
  G prev = ClassOf(text[pos]);
  // For the emoji joined by ZWJ: the cluster so far is a pictograph with extenders after it.
  bool pictograph_run = prev == G::kPictographic;
  int regional = prev == G::kRegional ? 1 : 0;
  std::size_t i = pos + 1;
  for (; i < text.size(); ++i) {
    const G next = ClassOf(text[i]);
    bool join = false;
    if (text[i - 1] == U'\r' && text[i] == U'\n') {
      join = true;  // CR LF
    } else if (prev == G::kControl || next == G::kControl) {
      join = false;
    } else if (prev == G::kL) {
      join = next == G::kL || next == G::kV || next == G::kLv || next == G::kLvt;
    } else if ((prev == G::kLv || prev == G::kV) && (next == G::kV || next == G::kT)) {
      join = true;
    } else if ((prev == G::kLvt || prev == G::kT) && next == G::kT) {
      join = true;
    }
    if (!join && prev != G::kControl && next != G::kControl) {
      if (next == G::kExtend || next == G::kZwj || next == G::kSpacingMark)
        join = true;
      else if (prev == G::kPrepend)
        join = true;
      else if (prev == G::kZwj && next == G::kPictographic && pictograph_run)
        join = true;
      else if (prev == G::kRegional && next == G::kRegional && regional % 2 == 1)
        join = true;
    }
    if (!join) break;
    if (next == G::kPictographic)
      pictograph_run = true;
    else if (next != G::kExtend && next != G::kZwj)
      pictograph_run = false;
    regional = next == G::kRegional ? regional + 1 : 0;
    prev = next;
  }
  return i;
}

std::string_view CutClusters(std::string_view utf8, std::size_t max_chars) {
  const std::string_view plain = utf8::CutReplacing(utf8, max_chars);
  if (plain.size() == utf8.size()) return plain;
  // One character past the cut tells whether the cut splits a cluster.
  const std::string_view wider = utf8::CutReplacing(utf8, max_chars + 1);
  const std::u32string chars = utf8::DecodeReplacing(wider);
  std::size_t keep = 0;
  for (std::size_t at = 0; at < chars.size();) {
    const std::size_t end = ClusterEnd(chars, at);
    if (end > max_chars) break;
    keep = end;
    at = end;
  }
  return utf8::CutReplacing(utf8, keep);
}

}  // namespace base::grapheme
