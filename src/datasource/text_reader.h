#pragma once
// The reader of delimited text data files (".txt", ".csv"): the first record
// is the header, every further record one row.

#include <string>
#include <string_view>

#include "datasource/read_result.h"
#include "datasource/record_set.h"

namespace tavlen {

// The table name of a text file: its file name with the last dot made "#"
// ("staff.csv" is "staff#csv").
std::string TextTableName(std::string_view fileName);

// Reads the text `bytes` (as found in a file) into `records`.
ReadResult ReadTextTable(std::string_view bytes, RecordSet& records);

// Reads the file at `path`, read-only, into `records`.
ReadResult ReadTextFile(const std::string& path, RecordSet& records);

}  // namespace tavlen
