#pragma once
// The zip container of an .xlsx workbook, read with the workbook bounds
// (read_limits.h), its faults told in a reader's result.

#include <string>

#include "datasource/read_result.h"
#include "platform/bounded_zip.h"

namespace tavlen {

class XlsxPackage {
 public:
  XlsxPackage();

  ReadResult Open(const std::string& path);
  bool Has(const std::string& part) const;
  // Reads the part named `part` (a path inside the container, no leading
  // "/"); a missing part is CorruptWorkbook.
  ReadResult Read(const std::string& part, std::string& content);

 private:
  BoundedZip zip_;
};

}  // namespace tavlen
