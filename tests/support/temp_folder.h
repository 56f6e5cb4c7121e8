#pragma once
// A fresh folder under the system's temporary folder, removed with its
// content at the end of the test.

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavlen::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavlen-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) {
      folder_ = made;
      path_ = made;
    }
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  const std::filesystem::path& Folder() const { return folder_; }
  // The path of `name` in the folder.
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  // The names in the folder, sorted: what a test sees left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Writes `bytes` to `name` in the folder; returns the file's path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return Path(name);
  }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

}  // namespace tavlen::test
