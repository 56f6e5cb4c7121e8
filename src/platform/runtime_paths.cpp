#include "platform/runtime_paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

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

// The folders, relative to the install prefix, into which an install puts
// our programs and the add-in library.
constexpr const char* kInstalledFolders[] = {TAVLEN_INSTALL_BINDIR, TAVLEN_INSTALL_HOST_BINDIR,
                                             TAVLEN_INSTALL_ADDIN_DIR};

// The prefix whose `relative` folder is `folder`; empty when `folder` does
// not end in `relative`.
fs::path PrefixAbove(const fs::path& folder, const fs::path& relative) {
  if (relative.empty() || relative.is_absolute()) return {};
  std::vector<fs::path> ends;
  for (const fs::path& part : relative.lexically_normal()) {
    if (!part.empty()) ends.push_back(part);
  }
  fs::path prefix = folder;
  for (auto part = ends.rbegin(); part != ends.rend(); ++part) {
    if (prefix.filename() != *part) return {};
    prefix = prefix.parent_path();
  }
  return prefix;
}

// The folder `below` of the installation that holds `file` (its prefix
// found from the folders an install puts our programs and the add-in into)
// when that folder exists; empty otherwise.
fs::path InstalledFolderOf(const std::string& file, const fs::path& below) {
  if (file.empty()) return {};
  std::error_code error;
  const fs::path real = fs::weakly_canonical(file, error);
  if (error || !real.is_absolute()) return {};
  for (const char* installed : kInstalledFolders) {
    const fs::path prefix = PrefixAbove(real.parent_path(), installed);
    if (prefix.empty()) continue;
    const fs::path folder = prefix / below;
    if (fs::is_directory(folder, error)) return folder.lexically_normal();
  }
  return {};
}

}  // namespace

std::string DataFolderOf(const std::string& file) {
  if (const char* overridden = std::getenv("TAVLEN_DATA_DIR"); overridden && *overridden) {
    return WithoutTrailingSlashes(overridden);
  }
  if (!file.empty() && IsInside(file, TAVLEN_BUILD_ROOT)) {
    return std::string(TAVLEN_BUILD_SHARE_DIR) + "/tavlen";
  }
  const fs::path data = InstalledFolderOf(file, fs::path(TAVLEN_INSTALL_DATADIR) / "tavlen");
  if (!data.empty()) return data.string();
  return std::string(TAVLEN_INSTALL_SHARE_DIR) + "/tavlen";
}

std::string ModuleFolderOf(const std::string& file) {
  if (!file.empty() && IsInside(file, TAVLEN_BUILD_ROOT)) return TAVLEN_BUILD_MODULE_DIR;
  const fs::path modules = InstalledFolderOf(file, TAVLEN_INSTALL_ADDIN_DIR);
  if (!modules.empty()) return modules.string();
  return TAVLEN_INSTALL_FULL_ADDIN_DIR;
}

std::string RunningProgramFile() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.string();
}

std::string DataFolder() { return DataFolderOf(RunningProgramFile()); }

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
  const fs::path program = RunningProgramFile();
  if (!program.empty() && IsInside(program, TAVLEN_BUILD_ROOT))
    return std::string(TAVLEN_BUILD_ROOT) + "/src/wizard/tavlen-wizard";
  return ((program.empty() ? fs::path(".") : program.parent_path()) / "tavlen-wizard").string();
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
