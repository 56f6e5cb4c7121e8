/*
 * Builds candidate file names from the user's locale, most specific first, and returns the first
 * that exists. For language "de" and territory "AT" the suffixes are "de_AT", "de" and "en".
 */
#include "localization/resource_locator.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "localization/user_locale.h"

namespace tavlen {

std::string ResourceLibraryLocator::GetFileName() const {
  const LocaleParts locale = SplitLocaleName(UserLocaleName());
  std::vector<std::string> suffixes;
  if (!locale.language.empty()) {
    if (!locale.territory.empty()) suffixes.push_back(locale.language + "_" + locale.territory);
    suffixes.push_back(locale.language);
  }
  suffixes.push_back("en");

  auto fileFor = [this](const std::string& suffix) {
    std::string name = baseName_ + suffix + ".qm";
    return folder_.empty() ? name : folder_ + "/" + name;
  };
  for (const std::string& suffix : suffixes) {
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing, so the search
    // moves on to the next suffix.
    if (std::filesystem::is_regular_file(fileFor(suffix), error)) return fileFor(suffix);
  }
  return fileFor("en");
}

}  // namespace tavlen
