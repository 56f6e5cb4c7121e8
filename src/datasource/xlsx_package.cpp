/*
 * Opens an .xlsx container under the workbook bounds and turns the zip layer's faults into the
 * statuses and messages that a workbook reader hands on.
 */
#include "datasource/xlsx_package.h"

#include "datasource/read_limits.h"

namespace tavlen {

XlsxPackage::XlsxPackage()
    : zip_({limits::kMaxWorkbookFileBytes, limits::kMaxZipEntries, limits::kMaxPartBytes,
            limits::kMaxTotalPartBytes}) {}

ReadResult XlsxPackage::Open(const std::string& path) {
  ZipResult r = zip_.Open(path);
  switch (r.fault) {
    case ZipFault::None:
      return {};
    case ZipFault::NotFound:
    case ZipFault::NoSuchPart:
      return ReadResult::Fail(ReadStatus::FileNotFound, r.message);
    case ZipFault::Unreadable:
      return ReadResult::Fail(ReadStatus::IoError, r.message);
    case ZipFault::TooLarge:
      return ReadResult::Fail(ReadStatus::FileTooLarge, "the workbook holds " + r.message);
    case ZipFault::Damaged:
      break;
  }
  return ReadResult::Fail(ReadStatus::CorruptWorkbook,
                          "not a readable .xlsx workbook: " + r.message);
}

bool XlsxPackage::Has(const std::string& part) const { return zip_.Has(part); }

ReadResult XlsxPackage::Read(const std::string& part, std::string& content) {
  ZipResult r = zip_.Read(part, content);
  if (r) return {};
  // Only a passed bound keeps a status of its own here. A missing part and a failed read both
  // count as a corrupt workbook, so the readers ask Has first for parts that a workbook may lack.
  return ReadResult::Fail(
      r.fault == ZipFault::TooLarge ? ReadStatus::FileTooLarge : ReadStatus::CorruptWorkbook,
      "the workbook: " + r.message);
}

}  // namespace tavlen
