#pragma once
// Finds the embedded host's symbol folder through the desktop's file-type
// registration of the host's drawing files (".zut"): the folder beside the
// folder of the host's program, plus "Symbols".

#include <string>
#include <string_view>

namespace tavlen {

// How a registered open command is cut.
struct CommandCutRule {
  char separator = '/';
  std::string_view executable = "dravont";  // matched ignoring letter case
  bool lowerCase = false;                   // lower-case the command first (paths that ignore case)
  bool flipSlashes = false;                 // turn every "/" of the result into "\"
};

// Windows: "c:\apps\host\bin\dravont.exe %1", paths ignore case.
inline constexpr CommandCutRule kWindowsCommandRule{'\\', "dravont.exe", true, true};
// Here: "/opt/host/bin/dravont %f", paths keep their case and slashes.
inline constexpr CommandCutRule kPosixCommandRule{'/', "dravont", false, false};

// The folder that holds the folder of the executable in `openCommand`, plus
// separator "Symbols": "/opt/host/bin/dravont %f" gives "/opt/host/Symbols".
// Too few separators give separator "Symbols" alone. A leading double quote
// is dropped.
std::string SymbolFolderFromCommand(const std::string& openCommand, const CommandCutRule& rule);

// Every "/" replaced by "\".
std::string FlipSlashes(const std::string& path);

// The symbol folder of the program registered as the default application for
// ".zut" files; "" when any part of the registration is missing.
std::string FindSymbolLocation();

// The sample's three box symbols, which its folder must hold.
inline constexpr const char* kSampleSymbolFiles[] = {"Executive.sym", "Manager.sym",
                                                     "Position.sym"};

// The folder of the sample's symbols: FindSymbolLocation(), or the embedded
// host's own symbol folder when the desktop has no registration for ".zut"
// or the registered program's folder lacks the sample's symbols (another
// program registered for ".zut" files has none). In that last case `note`,
// when given, says so, without naming the other program's folder.
std::string SampleSymbolFolder(std::string* note = nullptr);

}  // namespace tavlen
