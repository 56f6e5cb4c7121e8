#pragma once
// Comparing people's names and column names the way a reader does, in any
// script: alphabetical order ignoring letter case (the collation of the
// user's locale), Unicode case folding, and a loose form that also ignores
// accents and blanks, for telling near misses apart from real mistakes.

#include <string>
#include <string_view>
#include <vector>

namespace tavlen {

// Bytes whose plain byte order is the alphabetical order of `text`
// ignoring letter case: "é" and "É" give the same key, "Émile" sorts
// beside "emile", before "zed". Computed once per text and compared many
// times. Texts that are not UTF-8 are keyed with U+FFFD for the bad bytes.
std::string CollationKey(std::string_view text);

// One text to key and where its key goes.
struct CollationJob {
  std::string_view text;
  std::string* key;
};

// Sets *job.key to CollationKey(job.text) for every job, on several threads
// when there are thousands of them (each key is written by one thread).
void MakeCollationKeys(const std::vector<CollationJob>& jobs);

// The locale whose collation CollationKey uses: the first non-empty of
// LC_ALL, LC_COLLATE and LANG, or "en" when that names none ("C", "POSIX",
// unset), so that a run without a locale sorts the same everywhere.
std::string CollationLocaleName();

// Chooses the collation locale ("" for the environment's); for tests and
// for callers that know the user's locale better.
void UseCollationLocale(const std::string& locale);

// Unicode full case folding: "Straße" and "STRASSE" fold alike.
std::string FoldCase(std::string_view text);

// True when `a` and `b` are equal after Unicode case folding.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// `text` folded for case, without accents, with surrounding blanks dropped
// and inner runs of blanks made one: "  Tomás  LEE " gives "tomas lee".
std::string LooseText(std::string_view text);

}  // namespace tavlen
