#pragma once
// Extended grapheme clusters: what a reader sees as one character (a letter with its
// accents, a syllable, an emoji joined from several), by the default rules of Unicode's text
// segmentation. Text cut or laid out by clusters never shows a mark without its base.
#include <cstddef>
#include <string>
#include <string_view>

namespace base::grapheme {

// The end of the cluster that starts at `pos` of `text` (one past its last character); the
// size of `text` at its end.
std::size_t ClusterEnd(std::u32string_view text, std::size_t pos);

// The longest start of `utf8` of at most `max_chars` characters (as utf8::CutReplacing counts
// them) that ends between two clusters: a few characters shorter than the plain cut where
// that would split one. A first cluster longer than `max_chars` gives nothing.
std::string_view CutClusters(std::string_view utf8, std::size_t max_chars);

}  // namespace base::grapheme
