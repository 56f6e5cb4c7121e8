#include "datasource/xlsx_package.h"

#include "datasource/file_bytes.h"
#include "datasource/read_limits.h"

namespace tavlen {

XlsxPackage::~XlsxPackage() {
  if (zip_) zip_discard(zip_);  // discards: never writes anything back
}

ReadResult XlsxPackage::Open(const std::string& path) {
  ReadResult r = ReadFileBytes(path, limits::kMaxWorkbookFileBytes, bytes_);
  if (!r) return r;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
  if (source) {
    zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip_) zip_source_free(source);
  }
  std::string why = zip_error_strerror(&error);
  zip_error_fini(&error);
  if (!zip_)
    return ReadResult::Fail(ReadStatus::CorruptWorkbook, "not a readable .xlsx workbook: " + why);
  zip_int64_t entries = zip_get_num_entries(zip_, 0);
  if (entries < 0 || static_cast<zip_uint64_t>(entries) > limits::kMaxZipEntries) {
    return ReadResult::Fail(ReadStatus::FileTooLarge, "the workbook holds too many parts");
  }
  return {};
}

bool XlsxPackage::Has(const std::string& part) const {
  return zip_ && zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE) >= 0;
}

ReadResult XlsxPackage::Read(const std::string& part, std::string& content) {
  content.clear();
  zip_int64_t index = zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE);
  if (index < 0)
    return ReadResult::Fail(ReadStatus::CorruptWorkbook, "the workbook has no part " + part);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
      (st.valid & ZIP_STAT_SIZE) && st.size > limits::kMaxPartBytes) {
    return ReadResult::Fail(ReadStatus::FileTooLarge,
                            "the workbook part " + part + " is too large");
  }
  zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
  if (!file) {
    return ReadResult::Fail(ReadStatus::CorruptWorkbook, "cannot open the workbook part " + part);
  }
  char buffer[65536];
  ReadResult result;
  while (true) {
    zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
    if (n < 0) {
      result =
          ReadResult::Fail(ReadStatus::CorruptWorkbook, "cannot read the workbook part " + part);
      break;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
    if (content.size() > limits::kMaxPartBytes ||
        totalRead_ + content.size() > limits::kMaxTotalPartBytes) {
      result =
          ReadResult::Fail(ReadStatus::FileTooLarge, "the workbook part " + part + " is too large");
      break;
    }
  }
  zip_fclose(file);
  if (!result) {
    content.clear();
    return result;
  }
  totalRead_ += content.size();
  return {};
}

}  // namespace tavlen
