#include "platform/runtime_paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tavlen {

namespace {

namespace fs = std::filesystem;

// True when `path` lies inside `folder` (both made canonical).
bool IsInside(const fs::path& path, const fs::path& folder) {
  std::error_code error;
  const fs::path p = fs::weakly_canonical(path, error);
  if (error) return false;
  const fs::path f = fs::weakly_canonical(folder, error);
  if (error) return false;
  return std::mismatch(f.begin(), f.end(), p.begin(), p.end()).first == f.end();
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string DataFolder() {
  if (const char* overridden = std::getenv("TAVLEN_DATA_DIR"); overridden && *overridden) {
    return WithoutTrailingSlashes(overridden);
  }
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error && IsInside(program, TAVLEN_BUILD_ROOT)) {
    return std::string(TAVLEN_BUILD_SHARE_DIR) + "/tavlen";
  }
  return std::string(TAVLEN_INSTALL_SHARE_DIR) + "/tavlen";
}

std::string ShareFolder() {
  const std::string data = DataFolder();
  const size_t slash = data.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : data.substr(0, slash);
}

std::string TranslationsFolder() { return DataFolder() + "/translations"; }

std::string HostSymbolFolder() { return DataFolder() + "/host/Symbols"; }

std::string TemplateFile() { return DataFolder() + "/templates/Tavlen Datasource.XLT"; }

std::string WizardProgram() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error && IsInside(program, TAVLEN_BUILD_ROOT))
    return std::string(TAVLEN_BUILD_ROOT) + "/src/wizard/tavlen-wizard";
  return ((error ? fs::path(".") : program.parent_path()) / "tavlen-wizard").string();
}

void UseShippedDesktopData() {
  const std::string share = ShareFolder();
  const char* current = std::getenv("XDG_DATA_DIRS");
  // An unset or empty list means the desktop's default folders.
  const std::string old = current && *current ? current : "/usr/local/share:/usr/share";
  if (old == share || old.starts_with(share + ":")) return;
  setenv("XDG_DATA_DIRS", (share + ":" + old).c_str(), 1);
}

}  // namespace tavlen
