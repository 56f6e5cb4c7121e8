#pragma once
// Where the running program finds its shipped data: string tables, the
// embedded host's symbols and the desktop registration. Running from the
// build tree uses build/share; an installed program uses the share folder
// of the installation it lies in, wherever that was put, and the configured
// install prefix's only when it lies in none. TAVLEN_DATA_DIR overrides all.

#include <string>

namespace tavlen {

// <share>/tavlen of the tree or installation that holds `file`, a program or
// library of ours: TAVLEN_DATA_DIR when set; the build tree's when `file`
// lies in the build tree; <prefix>/share/tavlen when `file` lies where an
// install puts programs or the add-in library below some <prefix> and that
// folder exists; else the configured install prefix's.
std::string DataFolderOf(const std::string& file);

// The folder of our modules (see platform/module_loader.h) for `file`, a
// program or library of ours: the build tree's when `file` lies in the build
// tree; <prefix>/lib/tavlen, beside the add-in library, when `file` lies
// where an install puts programs or the add-in library below some <prefix>
// and that folder exists; else the configured install prefix's.
std::string ModuleFolderOf(const std::string& file);

// The running program's file; "" when it cannot be known.
std::string RunningProgramFile();

// DataFolderOf() the running program.
std::string DataFolder();

// The share folder that holds DataFolder() (and the mime and applications
// folders beside it).
std::string ShareFolder();

// <share>/tavlen/translations: the string tables.
std::string TranslationsFolder();

// <share>/tavlen/host/Symbols: the embedded host's symbol folder, against
// which it resolves bare symbol file names.
std::string HostSymbolFolder();

// <share>/tavlen/templates/Tavlen Datasource.XLT: the workbook template from
// which a new Excel data file is made.
std::string TemplateFile();

// The wizard's window program, tavlen-wizard: the build tree's when the
// running binary lies in the build tree, else the one beside the running
// binary.
std::string WizardProgram();

// Puts ShareFolder() in front of XDG_DATA_DIRS (keeping the old value, or
// "/usr/local/share:/usr/share" when unset) so that desktop look-ups find the
// shipped file-type registration. Call before the first desktop look-up;
// calling it again changes nothing.
void UseShippedDesktopData();

}  // namespace tavlen
