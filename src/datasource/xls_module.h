#pragma once
// The .xls module (libtavlen-xls.so): FreeXL and the compound file library,
// which only .xls workbooks need. Its functions run in the reader's child
// process and write what they read into `out` as length-prefixed fields
// (datasource/isolated_run.h).

#include <string>

#include "datasource/read_result.h"

namespace tavlen {

struct XlsModule {
  // The count of tables, then each name: worksheets as "Name$", then the
  // defined names that refer to an area of one of them.
  ReadResult (*catalogue)(const std::string& path, std::string& out);
  // The table `table` (a worksheet "Name$" or a defined name): its first
  // row's number, its rows and columns, then each cell, present or not.
  ReadResult (*tableArea)(const std::string& path, const std::string& table, std::string& out);
};

}  // namespace tavlen
