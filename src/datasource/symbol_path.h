#pragma once
// The symbol file drawn for a person, from the "Symbol" cell of their row.

#include <optional>
#include <string>

namespace tavlen {

// The host's default box, placed for a person whose row names no symbol.
constexpr const char* kDefaultSymbolFile = "Position.sym";

// An absolute path stays as written. A relative one is looked for beside the
// data file (in `dataFolder`); a bare file name, or the last part of a path
// written with "\", is then looked for in `hostSymbolFolder`; when neither
// has it, the cell is kept as written, so the host can say which symbol it
// cannot place. An empty cell gives the default box of `hostSymbolFolder`.
std::string ResolveSymbolPath(const std::optional<std::string>& cell, const std::string& dataFolder,
                              const std::string& hostSymbolFolder);

}  // namespace tavlen
