#pragma once
// The symbol file drawn for a person, from the "Symbol" cell of their row.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlen {

// The host's default box, placed for a person whose row names no symbol.
constexpr const char* kDefaultSymbolFile = "Position.sym";

// Finds the file a "Symbol" cell names, once per distinct cell:
//  - an empty cell gives the default box of `hostSymbolFolder`;
//  - an absolute path is taken when it is a file;
//  - a relative one is looked for beside the data file (in `dataFolder`);
//  - a bare file name, or the last part of a path written with "\", is then
//    looked for among the host's symbols, ignoring letter case
//    ("executive.SYM" finds "Executive.sym");
//  - a name without an extension tries the same with ".sym" added.
// A cell that names no file resolves to nothing.
class SymbolResolver {
 public:
  SymbolResolver(std::string dataFolder, std::string hostSymbolFolder);

  std::optional<std::string> Resolve(const std::optional<std::string>& cell);
  // The path of the default box.
  std::string DefaultSymbol() const;
  // The symbol files there are to choose from: the ".sym" files beside the
  // data file and among the host's symbols, by name, each name once.
  std::vector<std::string> Available() const;

 private:
  std::optional<std::string> Find(const std::string& written) const;
  std::optional<std::string> InHostFolder(const std::string& name) const;

  std::string dataFolder_;
  std::string hostFolder_;
  std::vector<std::string> hostFiles_;  // the names in the host's folder
  std::unordered_map<std::string, std::optional<std::string>> resolved_;
};

// SymbolResolver's rule for one cell; a cell that names no file is kept as
// written, so the host can say which symbol it cannot place.
std::string ResolveSymbolPath(const std::optional<std::string>& cell, const std::string& dataFolder,
                              const std::string& hostSymbolFolder);

}  // namespace tavlen
