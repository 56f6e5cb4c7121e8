/*
 * Converts a type library between its in-memory form and sectioned key=value text. Reading goes
 * from the file to a bounded buffer, through ParseIni, then through a check of the sections, which
 * ties each class to the interface its "default" key names. The library is handed over only after
 * the last check, so a refused text yields a message and no half-filled library. The section
 * prefixes are shared by writer and parser, which keeps the two in step.
 */
#include "hostif/type_library.h"

#include <cstdio>
#include <fstream>

#include "hostif/ini_text.h"

namespace tavlen {

namespace {

constexpr std::string_view kClassPrefix = "coclass ";
constexpr std::string_view kInterfacePrefix = "interface ";
constexpr std::streamsize kLargestFile = 64 * 1024;

std::string At(const std::string& fileName, int line, const std::string& what) {
  return fileName + ":" + std::to_string(line) + ": " + what;
}

}  // namespace

const TypeLibraryClass* TypeLibrary::FindClass(std::string_view wanted) const {
  for (const TypeLibraryClass& c : classes)
    if (c.name == wanted) return &c;
  return nullptr;
}

std::string FormatTypeLibrary(const TypeLibrary& library) {
  std::string text = "# Type library of the component library " + library.name + "\n";
  text += "[library]\nname=" + library.name + "\nuuid=" + FormatGuid(library.libraryId) +
          "\nversion=" + std::to_string(library.majorVersion) + "." +
          std::to_string(library.minorVersion) + "\nlcid=" + std::to_string(library.localeId) +
          "\nhelpstring=" + library.description + "\n";
  for (const TypeLibraryClass& c : library.classes) {
    text += "\n[" + std::string(kClassPrefix) + c.name + "]\nuuid=" + FormatGuid(c.classId) +
            "\ndefault=" + c.interfaceName + "\n";
    text += "\n[" + std::string(kInterfacePrefix) + c.interfaceName +
            "]\nuuid=" + FormatGuid(c.interfaceId) + "\nflags=" + (c.dual ? "dual" : "") + "\n";
  }
  return text;
}

TypeLibraryRead ParseTypeLibrary(std::string_view text, const std::string& fileName) {
  TypeLibraryRead result;
  const IniRead ini = ParseIni(text);
  if (!ini) {
    result.message = At(fileName, ini.errorLine, ini.error);
    return result;
  }
  // Returns a copy of `result` whose library is still empty, since that member is set only at the
  // very end.
  auto fail = [&](int line, const std::string& what) {
    result.message = At(fileName, line, what);
    return result;
  };
  auto guidOf = [](const IniSection& s) { return ParseGuid(s.Get("uuid")); };

  TypeLibrary library;
  const IniSection* head = nullptr;
  struct Interface {
    const IniSection* section;
    std::string name;
  };
  // Sections are collected first and matched later, so a class may stand before its interface, as
  // FormatTypeLibrary writes them. The pointers lead into `ini`, which stays unchanged until the
  // function returns.
  std::vector<Interface> interfaces;
  std::vector<const IniSection*> classSections;
  for (const IniSection& s : ini.sections) {
    if (s.name == "library") {
      if (head) return fail(s.line, "a second [library] section");
      head = &s;
    } else if (s.name.starts_with(kClassPrefix)) {
      classSections.push_back(&s);
    } else if (s.name.starts_with(kInterfacePrefix)) {
      interfaces.push_back({&s, s.name.substr(kInterfacePrefix.size())});
    } else {
      return fail(s.line, "an unknown section [" + s.name + "]");
    }
  }
  if (!head) return fail(1, "no [library] section");

  library.name = head->Get("name");
  if (library.name.empty()) return fail(head->line, "the library has no name");
  const auto libraryId = guidOf(*head);
  if (!libraryId) return fail(head->line, "the library's uuid is missing or malformed");
  library.libraryId = *libraryId;
  int major = 0, minor = 0;
  char extra = 0;
  // The trailing %c catches leftovers: "1.0" converts two items and passes, "1.0x" converts three
  // and "1" only one, so both are refused.
  if (std::sscanf(head->Get("version").c_str(), "%d.%d%c", &major, &minor, &extra) != 2 ||
      major < 0 || minor < 0)
    return fail(head->line, "the version is not MAJOR.MINOR");
  library.majorVersion = major;
  library.minorVersion = minor;
  const std::string lcid = head->Get("lcid");
  // Nine digits at most keep the value at or below 999999999, which fits a long of 32 bits, so
  // stol cannot throw.
  if (lcid.empty() || lcid.size() > 9 || lcid.find_first_not_of("0123456789") != std::string::npos)
    return fail(head->line, "the locale id is not a number");
  library.localeId = std::stol(lcid);
  library.description = head->Get("helpstring");

  for (const IniSection* s : classSections) {
    TypeLibraryClass c;
    c.name = s->name.substr(kClassPrefix.size());
    const auto classId = guidOf(*s);
    if (c.name.empty() || !classId) return fail(s->line, "a class without a name or uuid");
    // Looks among the classes added so far, so the message carries the line of the later
    // duplicate.
    if (library.FindClass(c.name)) return fail(s->line, "the class " + c.name + " twice");
    c.classId = *classId;
    c.interfaceName = s->Get("default");
    const Interface* found = nullptr;
    // The loop does not stop at a match: of several interfaces with one name the last counts.
    for (const Interface& i : interfaces)
      if (i.name == c.interfaceName) found = &i;
    if (!found) return fail(s->line, "the class " + c.name + " names no declared interface");
    const auto interfaceId = guidOf(*found->section);
    if (!interfaceId) return fail(found->section->line, "an interface without a uuid");
    c.interfaceId = *interfaceId;
    // Any other value, or an empty one as FormatTypeLibrary writes for a class that is not dual,
    // gives false.
    c.dual = found->section->Get("flags") == "dual";
    library.classes.push_back(std::move(c));
  }
  result.library = std::move(library);
  return result;
}

TypeLibraryRead ReadTypeLibraryFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, path + ": the type library cannot be read"};
  // One byte more than the limit tells a file of exactly 65536 bytes, which is accepted, from a
  // longer one, without asking for its size.
  std::string text(static_cast<size_t>(kLargestFile) + 1, '\0');
  in.read(text.data(), kLargestFile + 1);
  if (in.gcount() > kLargestFile) return {std::nullopt, path + ": too large for a type library"};
  // A file shorter than the buffer ends the read early; gcount says how much of the text is real.
  text.resize(static_cast<size_t>(in.gcount()));
  return ParseTypeLibrary(text, path);
}

std::string TypeLibraryPathFor(const std::string& libraryPath) {
  const size_t slash = libraryPath.rfind('/');
  // The folder keeps its slash, so it can be joined directly; a bare file name gives an empty
  // folder and a relative result.
  const std::string folder = slash == std::string::npos ? "" : libraryPath.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? libraryPath : libraryPath.substr(slash + 1);
  if (name.starts_with("lib")) name.erase(0, 3);
  // Cuts at the first ".so", so a versioned "libNAME.so.1" also gives "NAME.tlb".
  if (const size_t so = name.find(".so"); so != std::string::npos) name.resize(so);
  return folder + name + ".tlb";
}

}  // namespace tavlen
