#pragma once
// The zip container of an .xlsx workbook, read with bounds: the file size,
// the number of entries, each part's and all parts' uncompressed size. Stated
// sizes are checked but not trusted: reading stops at the bound whatever the
// entry claims.

#include <zip.h>

#include <string>

#include "datasource/read_result.h"

namespace tavlen {

class XlsxPackage {
 public:
  XlsxPackage() = default;
  ~XlsxPackage();
  XlsxPackage(const XlsxPackage&) = delete;
  XlsxPackage& operator=(const XlsxPackage&) = delete;

  ReadResult Open(const std::string& path);
  bool Has(const std::string& part) const;
  // Reads the part named `part` (a path inside the container, no leading
  // "/"); a missing part is CorruptWorkbook.
  ReadResult Read(const std::string& part, std::string& content);

 private:
  std::string bytes_;  // the whole file, which the container reads from
  zip_t* zip_ = nullptr;
  size_t totalRead_ = 0;
};

}  // namespace tavlen
