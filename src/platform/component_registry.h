#pragma once
// The host's component registry: which library makes the objects of each
// programmatic identifier ("zutTavlen412.clsAddIn"). It is the desktop's
// counterpart of a component registration database: one file per data
// folder, "dravont/components.ini" under XDG_DATA_HOME (the user's, the
// only one written) and under each folder of XDG_DATA_DIRS (read after it).
// Only a library's self-registration entry points write it.

#include <string>
#include <vector>

namespace tavlen {

struct ComponentRecord {
  std::string progId;   // "zutTavlen412.clsTavlen"
  std::string classId;  // "{XXXXXXXX-...}"
  std::string library;  // absolute path of the component library
  bool addIn = false;   // an add-in object, started by the host itself
};

// The user's registry file: <XDG_DATA_HOME or ~/.local/share>/dravont/components.ini.
std::string UserComponentRegistry();

// Every registry file in the order the host reads them: the user's, then
// one per folder of XDG_DATA_DIRS (default /usr/local/share:/usr/share).
// Relative folders are ignored, as the desktop's rules ask.
std::vector<std::string> ComponentRegistries();

struct RegistryRead {
  std::vector<ComponentRecord> records;
  // One line per file or record left out, naming the file and the line.
  std::vector<std::string> problems;
};

// Reads one file. A missing file holds no records and is no problem.
RegistryRead ReadComponentRegistryFile(const std::string& path);

// Reads every registry in order; the first record of a programmatic
// identifier wins, so the user's registration hides a system one.
RegistryRead ReadComponentRegistries();

// Adds the records to the user's registry, replacing those of the same
// programmatic identifiers; the file is replaced as a whole, atomically.
// Recording what is recorded already changes nothing. "" on success, else
// a message naming the file and the reason; a registry that cannot be read
// back is left as it is.
std::string RecordComponents(const std::vector<ComponentRecord>& records);

// Takes the programmatic identifiers out of the user's registry; ones it
// does not hold are no failure.
std::string RemoveComponents(const std::vector<std::string>& progIds);

}  // namespace tavlen
