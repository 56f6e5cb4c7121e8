#pragma once
// Reads the structure of a PDF file as Qt's writer and JoinPdfPages make
// them: one cross-reference table, a flat page tree, no object streams.
// What it finds is where each object's text lies, the catalog, the document
// information and the pages, so that the file can be joined to others or
// given an incremental update without parsing every object.

#include <string>
#include <string_view>
#include <vector>

namespace tavlen::host::pdf {

bool IsWhite(char c);
bool IsDelimiter(char c);
bool IsRegular(char c);
bool IsDigit(char c);

// The whole number at `at` of `text`, or -1; `at` moves past its digits.
long long NumberAt(std::string_view text, size_t& at);
size_t SkipWhite(std::string_view text, size_t at);
// The object number of the reference "N G R" that starts at `at`, or -1;
// `end` is set past the "R".
long long ReferenceAt(std::string_view text, size_t at, size_t& end);
// The object that the reference after `key` in `text` names, or -1.
long long ReferenceAfter(std::string_view text, std::string_view key);
// Appends the cross-reference entry of an object in use at `offset`.
void AppendEntry(size_t offset, std::string& out);

struct File {
  std::string_view bytes;
  std::vector<size_t> offsets;   // by object number; npos for a free number
  std::vector<size_t> ends;      // by object number: where the next object or the table starts
  std::vector<long long> order;  // the objects as they stand in the file
  size_t table = 0;              // where the cross-reference table starts
  std::string_view trailer;      // the trailer's dictionary
  long long catalog = -1, information = -1, pageTree = -1;
  std::vector<long long> pages;  // the page tree's kids, in order

  bool Holds(long long id) const {
    return id > 0 && static_cast<size_t>(id) < offsets.size() &&
           offsets[static_cast<size_t>(id)] != std::string_view::npos;
  }
  // The text of object `id`, from its "N G obj" to where the next begins.
  std::string_view Object(long long id) const {
    const auto k = static_cast<size_t>(id);
    return bytes.substr(offsets[k], ends[k] - offsets[k]);
  }
  // The value of object `id`: its text between "obj" and "endobj".
  std::string_view Value(long long id) const;
};

// Reads the table, the trailer and the page tree of `bytes`, which must
// outlive `file`; "" or why not.
std::string Read(std::string_view bytes, File& file);

}  // namespace tavlen::host::pdf
