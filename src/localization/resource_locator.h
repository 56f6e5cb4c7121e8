#pragma once
// Picks the string table file that fits the user's language: the folder, the
// base name, then the language of the user's locale ("ja_JP.UTF-8" gives
// "zutTavlen_ja.qm"), falling back to English.

#include <string>

namespace tavlen {

class ResourceLibraryLocator {
 public:
  void SetFolder(std::string folder) { folder_ = std::move(folder); }
  void SetBaseName(std::string baseName) { baseName_ = std::move(baseName); }
  // The first existing file of <base><lang>_<TERRITORY>.qm, <base><lang>.qm
  // and <base>en.qm in the folder; the English name when none exists.
  std::string GetFileName() const;

 private:
  std::string folder_;
  std::string baseName_;
};

}  // namespace tavlen
