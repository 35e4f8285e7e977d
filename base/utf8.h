#pragma once
// UTF-8 as every library reads and writes it. Well-formed means the Unicode table of
// well-formed byte sequences: no overlong forms, no surrogates, nothing past U+10FFFF. What a
// reader does with anything else is its policy, named by the function it calls:
// - validate: the text is refused as a whole (stored data that must round-trip);
// - replace: one U+FFFD for a broken sequence, its lead byte with the continuation bytes
//   after it (text from other programs, shown to the user);
// - step over: one U+FFFD for each byte that starts no well-formed sequence, so every
//   boundary stays where an editor can put a caret.
#include <cstddef>
#include <string>
#include <string_view>

namespace base::utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

struct Sequence {
  std::size_t length = 0;  // 0: no well-formed sequence starts here
  char32_t value = 0;
};

// The well-formed sequence starting at `pos`; length 0 when there is none or at the end.
Sequence SequenceAt(std::string_view s, std::size_t pos);

bool Validate(std::string_view s);
std::u32string DecodeReplacing(std::string_view s);
std::u32string DecodeSteppingOver(std::string_view s);

// `s` made well-formed by the replacing policy: what DecodeReplacing reads, written again.
std::string ReplaceMalformed(std::string_view s);
// The longest start of `s` that holds at most `max_chars` characters as DecodeReplacing
// counts them (a broken sequence is one), its bytes as they are: text cut to a length never
// splits a character.
std::string_view CutReplacing(std::string_view s, std::size_t max_chars);

// The stepping-over policy one character at a time, as a caret moves through text being
// edited: the character at `pos` is a well-formed sequence or a single byte read as U+FFFD;
// nothing (length 0) at the end.
Sequence CharacterSteppingOver(std::string_view s, std::size_t pos);
// The boundary after and before the character at `pos`, clamped to the ends. Backwards, a
// well-formed sequence ending at `pos` is one character, never its last bytes read alone.
std::size_t NextBoundary(std::string_view s, std::size_t pos);
std::size_t PrevBoundary(std::string_view s, std::size_t pos);
// The nearest boundary at or before `pos`: a caret placed inside a character goes to its start.
std::size_t FloorBoundary(std::string_view s, std::size_t pos);

// Code points that are no character (surrogates, past U+10FFFF) are written as U+FFFD.
void Append(std::string& out, char32_t c);
// Every byte is the code point of the same number, as Latin-1 text is defined.
std::string FromLatin1(std::string_view latin1);

}  // namespace base::utf8
