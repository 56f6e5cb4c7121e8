#pragma once
// How much label text is measured and drawn. Measuring a line costs time in
// its length (and wrapping it, more), so a cell of a megabyte would take
// minutes; no box shows more than a few dozen characters anyway.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavlen {

// The longest label line, in characters; a longer one is cut to this and
// ends with "…".
constexpr size_t kMaxLabelCharacters = 300;

// The characters (code points) of UTF-8 `text`.
size_t CharacterCount(std::string_view text);

// `text` cut to kMaxLabelCharacters characters followed by "…" when it is
// longer, else `text` itself. Never cuts inside a UTF-8 sequence.
std::string CutLabel(std::string_view text);

}  // namespace tavlen
