#include "localization/text_folding.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tavlen {

namespace {

std::u16string ToUtf16(std::string_view text) {
  std::u16string out(text.size() + 1, u'\0');
  int32_t length = 0;
  int32_t substitutions = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                       &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD,
                       &substitutions, &status);
  if (U_FAILURE(status)) return std::u16string(text.begin(), text.end());
  out.resize(static_cast<size_t>(length));
  return out;
}

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// ToUtf16 into `out` (room for `room` units) when `text` is short enough;
// false, writing nothing useful, when it is not or the conversion fails.
bool ShortUtf16(std::string_view text, UChar* out, size_t room, int32_t& length) {
  if (text.size() >= room) return false;  // a UTF-8 byte gives at most one unit
  if (IsAscii(text)) {                    // most names: each byte is its unit
    for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<UChar>(text[i]);
    length = static_cast<int32_t>(text.size());
    return true;
  }
  int32_t substitutions = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out, static_cast<int32_t>(room), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, &substitutions, &status);
  return U_SUCCESS(status);
}

std::string ToUtf8(const std::u16string& text) {
  std::string out(text.size() * 3 + 1, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                     reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                     0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<size_t>(length));
  return out;
}

std::u16string FoldUtf16(const std::u16string& text) {
  std::u16string out(text.size() * 3 + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length =
      u_strFoldCase(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                    reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                    U_FOLD_CASE_DEFAULT, &status);
  if (U_FAILURE(status)) return text;
  out.resize(static_cast<size_t>(length));
  return out;
}

char AsciiFold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// "de_DE.UTF-8@euro" as ICU names it: "de_DE".
std::string IcuLocaleOf(const std::string& name) {
  std::string base = name.substr(0, name.find_first_of(".@"));
  if (base.empty() || base == "C" || base == "POSIX") return "en";
  for (char c : base) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return "en";
  }
  return base;
}

// The sort key of `text` under `collator`. Names are short: their UTF-16
// form and their key are made on the stack, and the key is then copied at
// its own size.
std::string SortKeyWith(const UCollator* collator, std::string_view text) {
  constexpr size_t kShort = 128;
  UChar shortWide[kShort];
  std::u16string longWide;
  const UChar* chars = shortWide;
  int32_t length = 0;
  if (!ShortUtf16(text, shortWide, kShort, length)) {
    longWide = ToUtf16(text);
    chars = reinterpret_cast<const UChar*>(longWide.data());
    length = static_cast<int32_t>(longWide.size());
  }
  uint8_t shortKey[4 * kShort];
  int32_t needed = ucol_getSortKey(collator, chars, length, shortKey, sizeof shortKey);
  // The key ends with a NUL byte, which adds nothing to the order.
  if (needed <= static_cast<int32_t>(sizeof shortKey))
    return std::string(reinterpret_cast<const char*>(shortKey),
                       needed > 0 ? static_cast<size_t>(needed - 1) : 0);
  std::string key(static_cast<size_t>(needed), '\0');
  needed = ucol_getSortKey(collator, chars, length, reinterpret_cast<uint8_t*>(key.data()), needed);
  key.resize(needed > 0 ? static_cast<size_t>(needed - 1) : 0);
  return key;
}

struct CollatorClose {
  void operator()(UCollator* c) const { ucol_close(c); }
};

// One collator for the process, opened on first use; sort keys are made
// under a lock, since a collator must not be used by two threads at once.
class Collation {
 public:
  static Collation& Instance() {
    static Collation instance;
    return instance;
  }

  void Use(const std::string& locale) {
    std::lock_guard<std::mutex> lock(mutex_);
    chosen_ = locale;
    collator_.reset();
  }

  std::string LocaleName() {
    std::lock_guard<std::mutex> lock(mutex_);
    return CurrentLocale();
  }

  std::string Key(std::string_view text) {
    std::lock_guard<std::mutex> lock(mutex_);
    UCollator* collator = Collator();
    if (!collator) return FoldCase(text);
    return SortKeyWith(collator, text);
  }

  // A collator of the caller's own, for a thread that makes keys beside
  // others; null when there is none (then CollationKey folds case).
  std::unique_ptr<UCollator, CollatorClose> Clone() {
    std::lock_guard<std::mutex> lock(mutex_);
    UCollator* collator = Collator();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollator, CollatorClose> clone(collator ? ucol_clone(collator, &status)
                                                             : nullptr);
    if (U_FAILURE(status)) clone.reset();
    return clone;
  }

 private:
  std::string CurrentLocale() const {
    if (!chosen_.empty()) return IcuLocaleOf(chosen_);
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
      const char* value = std::getenv(variable);
      if (value && *value) return IcuLocaleOf(value);
    }
    return "en";
  }

  UCollator* Collator() {
    if (collator_) return collator_.get();
    UErrorCode status = U_ZERO_ERROR;
    collator_.reset(ucol_open(CurrentLocale().c_str(), &status));
    if (U_FAILURE(status) || !collator_) {
      status = U_ZERO_ERROR;
      collator_.reset(ucol_open("en", &status));
      if (U_FAILURE(status)) collator_.reset();
    }
    // Secondary strength: letters and accents count, letter case does not.
    if (collator_) ucol_setStrength(collator_.get(), UCOL_SECONDARY);
    return collator_.get();
  }

  std::mutex mutex_;
  std::string chosen_;
  std::unique_ptr<UCollator, CollatorClose> collator_;
};

}  // namespace

std::string CollationKey(std::string_view text) { return Collation::Instance().Key(text); }

void MakeCollationKeys(const std::vector<CollationJob>& jobs) {
  // Below a few thousand texts a thread costs more than it saves.
  constexpr size_t kTextsPerThread = 4096;
  constexpr size_t kMostThreads = 8;
  const size_t threads =
      std::min({jobs.size() / kTextsPerThread, kMostThreads,
                static_cast<size_t>(std::max(1u, std::thread::hardware_concurrency()))});
  // A collator for each thread, since one must not serve two at once.
  std::vector<std::unique_ptr<UCollator, CollatorClose>> collators;
  bool cloned = threads > 1;
  for (size_t t = 0; cloned && t < threads; ++t) {
    collators.push_back(Collation::Instance().Clone());
    cloned = collators.back() != nullptr;
  }
  if (!cloned) {
    for (const CollationJob& job : jobs) *job.key = CollationKey(job.text);
    return;
  }
  auto make = [&](size_t t) {
    const size_t end = (t + 1) * jobs.size() / threads;
    for (size_t i = t * jobs.size() / threads; i < end; ++i)
      *jobs[i].key = SortKeyWith(collators[t].get(), jobs[i].text);
  };
  std::vector<std::thread> helpers;
  size_t started = 1;
  try {
    for (; started < threads; ++started) helpers.emplace_back(make, started);
  } catch (const std::system_error&) {
    // No more threads: this one makes the rest.
  }
  make(0);
  for (size_t t = started; t < threads; ++t) make(t);
  for (std::thread& helper : helpers) helper.join();
}

std::string CollationLocaleName() { return Collation::Instance().LocaleName(); }

void UseCollationLocale(const std::string& locale) { Collation::Instance().Use(locale); }

std::string FoldCase(std::string_view text) {
  if (IsAscii(text)) {
    std::string out(text);
    for (char& c : out) c = AsciiFold(c);
    return out;
  }
  return ToUtf8(FoldUtf16(ToUtf16(text)));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b)) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (AsciiFold(a[i]) != AsciiFold(b[i])) return false;
    }
    return true;
  }
  return FoldCase(a) == FoldCase(b);
}

std::string LooseText(std::string_view text) {
  std::u16string folded = FoldUtf16(ToUtf16(text));
  // Decompose, so that an accent becomes a mark of its own, then drop the
  // marks and the extra blanks.
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
  std::u16string decomposed(folded.size() * 4 + 1, u'\0');
  if (U_SUCCESS(status)) {
    int32_t length = unorm2_normalize(nfd, reinterpret_cast<const UChar*>(folded.data()),
                                      static_cast<int32_t>(folded.size()),
                                      reinterpret_cast<UChar*>(decomposed.data()),
                                      static_cast<int32_t>(decomposed.size()), &status);
    if (U_SUCCESS(status)) {
      decomposed.resize(static_cast<size_t>(length));
    } else {
      decomposed = folded;
    }
  } else {
    decomposed = folded;
  }
  std::u16string out;
  bool blank = false;
  for (char16_t c : decomposed) {
    if (u_charType(c) == U_NON_SPACING_MARK) continue;
    if (u_isUWhiteSpace(c)) {
      blank = !out.empty();
      continue;
    }
    if (blank) out.push_back(u' ');
    blank = false;
    out.push_back(c);
  }
  return ToUtf8(out);
}

}  // namespace tavlen
