#include "platform/symbol_location.h"

#include <sys/stat.h>

#include <stdexcept>

#include "hostif/trap.h"
#include "platform/desktop_module.h"
#include "platform/runtime_paths.h"

namespace tavlen {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// True when `piece` (one cut of the command line) is the program followed by
// its arguments: the program's name, then a blank or the closing quote. A
// piece that is only the name, or starts with it, is a folder and does not
// stop the walk.
bool NamesExecutable(std::string_view piece, std::string_view executable) {
  if (executable.empty() || piece.size() <= executable.size()) return false;
  for (size_t i = 0; i < executable.size(); ++i) {
    if (Lower(piece[i]) != Lower(executable[i])) return false;
  }
  const char next = piece[executable.size()];
  return next == ' ' || next == '\t' || next == '"';
}

}  // namespace

std::string SymbolFolderFromCommand(const std::string& openCommand, const CommandCutRule& rule) {
  std::string line = openCommand;
  if (rule.lowerCase) {
    for (char& c : line) c = Lower(c);
  }
  // Walk the line cut at each separator. `previous` is the path up to the
  // latest folder, `result` the path up to the folder before it; once the
  // walk ends at the program's folder, `result` holds the folder above it.
  std::string path, previous, result;
  bool first = true;
  size_t start = 0;
  for (size_t cut = line.find(rule.separator); cut != std::string::npos;
       start = cut + 1, cut = line.find(rule.separator, start)) {
    const std::string_view piece(line.data() + start, cut - start);
    if (first) {
      // The first piece starts the path even when it is empty, so that an
      // absolute path keeps its leading separator.
      path = piece;
      first = false;
      continue;
    }
    path += rule.separator;
    path += piece;
    if (NamesExecutable(piece, rule.executable)) break;
    result = previous;
    previous = path;
  }
  if (!result.empty() && result.front() == '"') result.erase(0, 1);
  std::string folder = result + rule.separator + "Symbols";
  return rule.flipSlashes ? FlipSlashes(folder) : folder;
}

std::string FlipSlashes(const std::string& path) {
  return Trap("zutTavlen.frmWizard:FlipSlashes", std::string(), [&] {
    std::string flipped = path;
    for (char& c : flipped) {
      if (c == '/') c = '\\';
    }
    return flipped;
  });
}

std::string FindSymbolLocation() {
  return Trap("zutTavlen.frmWizard:FindSymbolLocation", std::string(), [] {
    std::string message;
    const DesktopModule* desktop = Desktop(message);
    if (!desktop) throw std::runtime_error(message);
    const std::string command = desktop->defaultOpenCommand("drawing.zut");
    if (command.empty()) return std::string();
    return SymbolFolderFromCommand(command, kPosixCommandRule);
  });
}

std::string SampleSymbolFolder(std::string* note) {
  std::string folder = FindSymbolLocation();
  if (folder.empty()) return HostSymbolFolder();
  for (const char* file : kSampleSymbolFiles) {
    struct stat st {};
    const std::string path = folder + "/" + file;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) continue;
    if (note) {
      *note =
          "the program registered for .zut drawings has no sample symbols (Executive.sym, "
          "Manager.sym, Position.sym); the sample is drawn with the shipped ones";
    }
    return HostSymbolFolder();
  }
  return folder;
}

}  // namespace tavlen
