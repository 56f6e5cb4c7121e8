#pragma once
// A component library's type library: its name, identifier, version,
// locale and description, and its creatable classes with their default
// interfaces. It lies beside the library as a small text file
// ("libNAME.so" -> "NAME.tlb"), which the host reads to learn which
// interface of a class to ask for.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostif/component.h"

namespace tavlen {

struct TypeLibraryClass {
  std::string name;  // "clsAddIn"
  Guid classId;
  std::string interfaceName;  // its default interface, "_clsAddIn"
  Guid interfaceId;
  bool dual = true;  // callable through its table and by name
};

struct TypeLibrary {
  std::string name;  // "zutTavlen412"
  Guid libraryId;
  int majorVersion = 1;
  int minorVersion = 0;
  long localeId = 1033;
  std::string description;
  std::vector<TypeLibraryClass> classes;

  // The class named `name`, or null.
  const TypeLibraryClass* FindClass(std::string_view name) const;
};

std::string FormatTypeLibrary(const TypeLibrary& library);

struct TypeLibraryRead {
  std::optional<TypeLibrary> library;
  std::string message;  // names the file and the line when nothing was read
};

// Reads the text FormatTypeLibrary writes; anything missing, malformed or
// inconsistent is refused with a message naming `fileName` and the line.
TypeLibraryRead ParseTypeLibrary(std::string_view text, const std::string& fileName);

// Reads the file (at most 64 KiB).
TypeLibraryRead ReadTypeLibraryFile(const std::string& path);

// The type library's file beside `libraryPath`: "/x/libzutTavlen412.so"
// gives "/x/zutTavlen412.tlb".
std::string TypeLibraryPathFor(const std::string& libraryPath);

}  // namespace tavlen
