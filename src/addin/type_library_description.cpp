/*
 * Builds the type library's contents afresh on each call, from the shared identifier constants.
 */
#include "addin/type_library_description.h"

#include "addin/identifiers.h"

namespace tavlen::addin {

TypeLibrary ZutTavlen412TypeLibrary() {
  TypeLibrary library;
  library.name = kLibraryName;
  library.libraryId = kLibraryId;
  library.majorVersion = 1;
  library.minorVersion = 0;
  library.localeId = 1033;
  library.description = kLibraryDescription;
  // Each entry ties a class to its default interface, whose identifier the class's QueryInterface
  // must answer.
  library.classes = {
      {"clsTavlen", kClsidClsTavlen, "_clsTavlen", kIidClsTavlen, true},
      {"clsAddIn", kClsidClsAddIn, "_clsAddIn", kIidClsAddIn, true},
  };
  return library;
}

}  // namespace tavlen::addin
