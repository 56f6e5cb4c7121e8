/*
 * Holds the process's string table behind a global raw pointer and looks texts up by number.
 * Loading goes from the file locator through the size check and the table parser to the handle,
 * which owns the table until it is freed or replaced. Lookups return copies, so a text outlives
 * the table it came from.
 */
#include "localization/resource_strings.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

#include "hostif/error_reporter.h"
#include "hostif/trap.h"
#include "localization/qm_table.h"
#include "localization/resource_locator.h"

namespace tavlen {

struct ResourceLibrary {
  TextTable texts;
};

ResourceLibraryHandle hResourceLibrary = nullptr;

namespace {

constexpr const char* kLoadFailure = "Failed to Load zutTavlen_<>.dll Resource Lib";
// Our tables are a few kilobytes; anything this large is not one of them.
constexpr qint64 kLargestTable = 16 * 1024 * 1024;
// Texts are read into room for 499 characters and a terminator.
constexpr size_t kLongestText = 499;

std::unique_ptr<ResourceLibrary> LoadTable(const std::string& path) {
  QFile file(QString::fromStdString(path));
  // The size is checked before readAll, so an oversized file is never brought into memory.
  if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestTable) return nullptr;
  const QByteArray data = file.readAll();
  std::optional<TextTable> texts = ReadQmTable(
      reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()));
  if (!texts) return nullptr;
  return std::make_unique<ResourceLibrary>(ResourceLibrary{std::move(*texts)});
}

// Cuts UTF-8 `text` after its `count`th character, never inside a sequence.
void KeepCharacters(std::string& text, size_t count) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx, and any other byte begins a character. With
    // count 2, "aéb" takes four bytes; "b" begins the third character at index 3, so the cut keeps
    // "aé" whole.
    const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (startsCharacter && ++characters > count) {
      text.resize(i);
      return;
    }
  }
}

}  // namespace

bool LoadResourceLibrary(const std::string& addinFolder, const char* procedureSource) {
  return Trap(procedureSource, false, [&] {
    ResourceLibraryLocator locator;
    locator.SetFolder(addinFolder);
    locator.SetBaseName("zutTavlen_");
    const std::string file = locator.GetFileName();

    // The old table goes before the new one is read, so a failed load leaves none. Handles copied
    // earlier dangle from here on.
    FreeResourceLibrary();
    hResourceLibrary = LoadTable(file).release();
    if (!hResourceLibrary) {
      ErrorReporter::Instance().Report(procedureSource, kLoadFailure);
      return false;
    }
    return true;
  });
}

void FreeResourceLibrary() {
  delete hResourceLibrary;
  hResourceLibrary = nullptr;
}

std::string GetResourceString(ResourceLibraryHandle library, long id) {
  return Trap("MRegistry::GetResourceString()", std::string(), [&] {
    if (!library) return std::string();
    // Ids are stored as decimal text, so 42 is looked up as "42".
    const auto found = library->texts.find(std::to_string(id));
    if (found == library->texts.end()) return std::string();
    std::string text = found->second;
    KeepCharacters(text, kLongestText);
    return text;
  });
}

std::string ResourceText(long id) { return GetResourceString(hResourceLibrary, id); }

}  // namespace tavlen
