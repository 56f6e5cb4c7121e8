/*
 * Keeps the records of installed components in ini files: one in the user's data folder, which can
 * be changed, and others in the system's data folders, which are only read. Reading for use is
 * lenient, so a malformed record is reported and the rest are kept. Reading for a change is
 * strict, and the first problem ends it before anything is written. A change reads the whole file,
 * edits the records in memory, formats them all and replaces the file. The functions that change
 * it return an empty string for success, otherwise the reason.
 */
#include "platform/component_registry.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "hostif/component.h"
#include "hostif/ini_text.h"
#include "platform/output_writer.h"

namespace tavlen {

namespace {

namespace fs = std::filesystem;

constexpr const char* kRegistryName = "dravont/components.ini";
constexpr std::streamsize kLargestRegistry = 1024 * 1024;
constexpr const char* kKindAddIn = "addin";
constexpr const char* kKindClass = "class";

std::string UserDataHome() {
  // A relative XDG_DATA_HOME is passed over in favour of the folder under HOME, so the registry
  // does not depend on the working directory.
  if (const char* home = std::getenv("XDG_DATA_HOME"); home && home[0] == '/') return home;
  const char* user = std::getenv("HOME");
  return std::string(user && *user ? user : "") + "/.local/share";
}

bool ReadWhole(const std::string& path, std::string& text, std::string& problem) {
  std::error_code error;
  // A missing file is an empty registry and not a problem, so the first registration needs no file
  // to start from.
  if (!fs::exists(path, error)) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = path + ": cannot be read";
    return false;
  }
  // Room for one byte more than the bound: a file of exactly 1048576 bytes gives that count and
  // passes, a longer one gives 1048577 and is refused. A shorter file sets the stream's fail
  // state, which is why gcount decides and not the stream.
  text.assign(static_cast<size_t>(kLargestRegistry) + 1, '\0');
  in.read(text.data(), kLargestRegistry + 1);
  if (in.gcount() > kLargestRegistry) {
    problem = path + ": too large for a component registry";
    return false;
  }
  text.resize(static_cast<size_t>(in.gcount()));
  return true;
}

// A record from its section; "" or why it is left out.
std::string RecordFrom(const IniSection& s, ComponentRecord& record) {
  record.progId = s.name;
  record.classId = s.Get("class");
  record.library = s.Get("library");
  const std::string kind = s.Get("kind");
  if (record.progId.empty()) return "a record without a programmatic identifier";
  if (!ParseGuid(record.classId)) return record.progId + ": the class identifier is malformed";
  if (record.library.empty() || record.library.front() != '/')
    return record.progId + ": the library is not an absolute path";
  if (kind != kKindAddIn && kind != kKindClass)
    return record.progId + ": the kind is neither \"addin\" nor \"class\"";
  // The kind is one of the two words by now, so false means "class".
  record.addIn = kind == kKindAddIn;
  return {};
}

// The counterpart of RecordFrom: the keys must match those it reads. A field added to
// ComponentRecord has to be written here and read there, or the next rewrite of the file drops it.
std::string Format(const std::vector<ComponentRecord>& records) {
  std::string text =
      "# The drawing host's component registry, written by the components'\n"
      "# self-registration. One section per programmatic identifier.\n";
  for (const ComponentRecord& r : records) {
    text += "\n[" + r.progId + "]\nclass=" + r.classId + "\nlibrary=" + r.library +
            "\nkind=" + (r.addIn ? kKindAddIn : kKindClass) + "\n";
  }
  return text;
}

// Replaces the whole file atomically, making its folder first.
std::string ReplaceFile(const std::string& path, const std::string& text) {
  const std::string folder = fs::path(path).parent_path().string();
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return folder + ": cannot be made: " + error.message();
  const WriteResult written = WriteWholeFile(path, text);
  return written ? std::string() : written.message;
}

// Reads the user's registry for a change; refuses one it cannot read whole,
// so that no record of another component is lost by rewriting it.
std::string ReadForChange(const std::string& path, std::vector<ComponentRecord>& records) {
  std::string text, problem;
  if (!ReadWhole(path, text, problem)) return problem;
  const IniRead ini = ParseIni(text);
  if (!ini)
    return path + ":" + std::to_string(ini.errorLine) + ": " + ini.error +
           "; the registry is left as it is";
  for (const IniSection& s : ini.sections) {
    ComponentRecord record;
    // A skipped record would be missing from the text that Format makes later, so one bad section
    // stops the whole change.
    if (std::string why = RecordFrom(s, record); !why.empty())
      return path + ":" + std::to_string(s.line) + ": " + why + "; the registry is left as it is";
    records.push_back(std::move(record));
  }
  return {};
}

}  // namespace

std::string UserComponentRegistry() { return UserDataHome() + "/" + kRegistryName; }

// The order is the precedence: the user's file comes first, then the folders in the order listed,
// and ReadComponentRegistries keeps the first record it meets for an identifier.
std::vector<std::string> ComponentRegistries() {
  std::vector<std::string> files{UserComponentRegistry()};
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  size_t start = 0;
  // For "/a:/b" start takes the values 0 and 3, then 6, which is past the size of 5 and ends the
  // loop. A trailing colon gives one more, empty folder, which the test below drops.
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string folder = list.substr(start, end - start);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!folder.empty() && folder.front() == '/') {
      std::string file = folder + "/" + kRegistryName;
      // Trailing slashes are gone by now, so "/usr/share" and "/usr/share/" give the same path and
      // the file is listed once.
      if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    }
    start = end + 1;
  }
  return files;
}

RegistryRead ReadComponentRegistryFile(const std::string& path) {
  RegistryRead read;
  std::string text, problem;
  if (!ReadWhole(path, text, problem)) {
    read.problems.push_back(problem);
    return read;
  }
  const IniRead ini = ParseIni(text);
  // A syntax error gives up the whole file with one problem, while a bad record further down costs
  // only itself.
  if (!ini) {
    read.problems.push_back(path + ":" + std::to_string(ini.errorLine) + ": " + ini.error);
    return read;
  }
  for (const IniSection& s : ini.sections) {
    ComponentRecord record;
    if (std::string why = RecordFrom(s, record); !why.empty()) {
      read.problems.push_back(path + ":" + std::to_string(s.line) + ": " + why);
      continue;
    }
    read.records.push_back(std::move(record));
  }
  return read;
}

RegistryRead ReadComponentRegistries() {
  RegistryRead all;
  for (const std::string& file : ComponentRegistries()) {
    RegistryRead one = ReadComponentRegistryFile(file);
    for (ComponentRecord& r : one.records) {
      // A user's record hides a system one with the same identifier. This also applies within one
      // file, where the first of two equal identifiers stays.
      const bool known =
          std::any_of(all.records.begin(), all.records.end(),
                      [&r](const ComponentRecord& k) { return k.progId == r.progId; });
      if (!known) all.records.push_back(std::move(r));
    }
    all.problems.insert(all.problems.end(), one.problems.begin(), one.problems.end());
  }
  return all;
}

std::string RecordComponents(const std::vector<ComponentRecord>& records) {
  const std::string path = UserComponentRegistry();
  // Every record is checked before the file is read, so one bad record means that none of the
  // batch is written. The tests cover what RecordFrom demands, because a record it refuses would
  // make ReadForChange turn down all later changes.
  for (const ComponentRecord& r : records) {
    if (r.progId.empty() || !FitsOnIniLine(r.progId) ||
        r.progId.find_first_of("[]") != std::string::npos)
      return path + ": \"" + r.progId + "\" cannot be recorded as a programmatic identifier";
    if (!ParseGuid(r.classId)) return path + ": " + r.progId + ": malformed class identifier";
    if (r.library.empty() || r.library.front() != '/' || !FitsOnIniLine(r.library))
      return path + ": " + r.progId + ": the library path cannot be recorded: " + r.library;
  }
  std::vector<ComponentRecord> current;
  if (std::string problem = ReadForChange(path, current); !problem.empty()) return problem;
  std::vector<ComponentRecord> updated = current;
  for (const ComponentRecord& r : records) {
    // Replacing in place keeps the order of the file. If an identifier occurs twice there, the
    // first is updated, which is the one that readers use.
    auto same = std::find_if(updated.begin(), updated.end(),
                             [&r](const ComponentRecord& k) { return k.progId == r.progId; });
    if (same != updated.end()) {
      *same = r;
    } else {
      updated.push_back(r);
    }
  }
  const std::string text = Format(updated);
  std::string old;
  std::string ignored;
  // Registering the same components again leaves the file untouched. The texts are compared, not
  // the records, so a file with other spacing or comments is rewritten in the form Format gives
  // it.
  if (ReadWhole(path, old, ignored) && old == text) return {};
  return ReplaceFile(path, text);
}

std::string RemoveComponents(const std::vector<std::string>& progIds) {
  const std::string path = UserComponentRegistry();
  std::vector<ComponentRecord> current;
  if (std::string problem = ReadForChange(path, current); !problem.empty()) return problem;
  const size_t before = current.size();
  // Removes every record with a listed identifier, duplicates included. Identifiers that are not
  // in the registry are ignored.
  std::erase_if(current, [&progIds](const ComponentRecord& r) {
    return std::find(progIds.begin(), progIds.end(), r.progId) != progIds.end();
  });
  // Nothing was removed, so nothing is written, and a registry that does not exist is not created.
  if (current.size() == before) return {};
  return ReplaceFile(path, Format(current));
}

}  // namespace tavlen
