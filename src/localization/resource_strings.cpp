#include "localization/resource_strings.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTranslator>
#include <memory>

#include "hostif/error_reporter.h"
#include "hostif/trap.h"
#include "localization/resource_locator.h"

namespace tavlen {

// The table's bytes stay with the translator, which reads them in place.
struct ResourceLibrary {
  QByteArray data;
  QTranslator translator;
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
  if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestTable) return nullptr;
  auto library = std::make_unique<ResourceLibrary>();
  library->data = file.readAll();
  if (library->data.isEmpty()) return nullptr;
  const auto* bytes = reinterpret_cast<const uchar*>(library->data.constData());
  if (!library->translator.load(bytes, static_cast<int>(library->data.size()))) return nullptr;
  return library;
}

// Cuts UTF-8 `text` after its `count`th character, never inside a sequence.
void KeepCharacters(std::string& text, size_t count) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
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
    const QByteArray key = QByteArray::number(static_cast<qlonglong>(id));
    const QString found = library->translator.translate(nullptr, key.constData());
    if (found.isEmpty()) return std::string();
    std::string text = found.toStdString();
    KeepCharacters(text, kLongestText);
    return text;
  });
}

std::string ResourceText(long id) { return GetResourceString(hResourceLibrary, id); }

}  // namespace tavlen
