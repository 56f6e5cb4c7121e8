#pragma once
// The first place of `needle` in `text`, as std::string_view::find gives
// it, in one library search: the records' item names start with the same
// few letters, so a search letter by letter stops at every item.

#include <cstring>
#include <string_view>

namespace tavlen {

inline size_t FindText(std::string_view text, std::string_view needle) {
  if (needle.empty()) return 0;
  const void* at = ::memmem(text.data(), text.size(), needle.data(), needle.size());
  return at ? static_cast<size_t>(static_cast<const char*>(at) - text.data())
            : std::string_view::npos;
}

}  // namespace tavlen
