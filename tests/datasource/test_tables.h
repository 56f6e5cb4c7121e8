#pragma once
// Helpers shared by the reader tests: a table as plain rows of texts, with
// "<null>" for a null cell.

#include <cctype>
#include <string>
#include <vector>

#include "datasource/record_set.h"

namespace tavlen::testing {

inline constexpr const char* kNull = "<null>";

using Rows = std::vector<std::vector<std::string>>;

// Every row of `records` from the first, leaving it past the last row.
inline Rows AllRows(RecordSet& records) {
  Rows rows;
  for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
    std::vector<std::string> row;
    for (size_t i = 0; i < records.Columns().size(); ++i) {
      auto v = records.Value(static_cast<int>(i));
      row.push_back(v ? std::string(*v) : kNull);
    }
    rows.push_back(row);
  }
  return rows;
}

// The name of a table-driven case as gtest takes it: the case's `what`
// with every character that is not a letter or digit made "_".
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    std::string n = info.param.what;
    for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
  }
};

}  // namespace tavlen::testing
