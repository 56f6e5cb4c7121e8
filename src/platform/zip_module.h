#pragma once
// The zip module (libtavlen-zip.so): libzip, which only .xlsx workbooks and
// ".zut" drawings need. Its table holds libzip's own functions, under their
// own names.

#include <zip.h>

#include <string>

// The libzip functions we call.
// clang-format off
#define TAVLEN_ZIP_FUNCTIONS(F) \
  F(zip_close) \
  F(zip_discard) \
  F(zip_error_code_zip) \
  F(zip_error_fini) \
  F(zip_error_init) \
  F(zip_error_strerror) \
  F(zip_fclose) \
  F(zip_file_add) \
  F(zip_file_set_mtime) \
  F(zip_fopen_index) \
  F(zip_fread) \
  F(zip_get_num_entries) \
  F(zip_name_locate) \
  F(zip_open_from_source) \
  F(zip_set_file_compression) \
  F(zip_source_buffer) \
  F(zip_source_buffer_create) \
  F(zip_source_close) \
  F(zip_source_free) \
  F(zip_source_keep) \
  F(zip_source_open) \
  F(zip_source_read) \
  F(zip_source_stat) \
  F(zip_stat_index) \
  F(zip_stat_init) \
  F(zip_strerror)
// clang-format on

namespace tavlen {

struct ZipModule {
#define TAVLEN_ZIP_MEMBER(function) decltype(&::function) function;
  TAVLEN_ZIP_FUNCTIONS(TAVLEN_ZIP_MEMBER)
#undef TAVLEN_ZIP_MEMBER
};

// The module's table, opened on first use; nullptr with `message` set when
// it cannot be opened.
const ZipModule* Zip(std::string& message);

}  // namespace tavlen
