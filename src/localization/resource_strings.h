#pragma once
// The per-language string tables. One table is loaded for the whole process;
// every user-visible text is looked up in it by its number.

#include <string>

namespace tavlen {

// A loaded string table. Opaque: callers only pass the handle around.
struct ResourceLibrary;
using ResourceLibraryHandle = ResourceLibrary*;

// The process-wide table; null while none is loaded.
extern ResourceLibraryHandle hResourceLibrary;

// Asks a new locator for the table that fits the user's language in
// `addinFolder` and loads it into hResourceLibrary, replacing (and freeing)
// the one loaded before. When nothing loads, the handle is null and one
// failure is reported under `procedureSource`
// ("zutTavlen.clsAddIn:Initialize" or "zutTavlen.frmWizard:Class_Initialize").
bool LoadResourceLibrary(const std::string& addinFolder, const char* procedureSource);

// Frees hResourceLibrary and sets it to null.
void FreeResourceLibrary();

// Text `id` of `library`: empty for a null handle or an id the table lacks;
// at most 499 characters (a longer text is cut after its 499th character).
std::string GetResourceString(ResourceLibraryHandle library, long id);

// Text `id` of the process-wide table; what the rest of the code calls.
std::string ResourceText(long id);

}  // namespace tavlen
