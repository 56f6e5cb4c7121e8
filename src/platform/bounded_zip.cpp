/*
 * Opens a zip container from a copy held in memory and hands out its parts by name, calling libzip
 * through a table of functions that is loaded at run time. Open comes first: until it has set
 * zip_, no part is found. From then on bytes_ must not change, because the container reads from
 * it. What Read delivers is summed over the life of the object, so the total bound covers all
 * calls together, with a part read twice counted twice.
 */
#include "platform/bounded_zip.h"

#include "platform/module_loader.h"

namespace tavlen {

const ZipModule* Zip(std::string& message) { return ModuleTable<ZipModule>("zip", message); }

namespace {
ZipResult Fail(ZipFault fault, std::string message) { return {fault, std::move(message)}; }

// What a container that libzip will not open has wrong, in our words: its
// own texts ("File already exists") speak of an archive being written.
std::string DamageText(const ZipModule& zip, zip_error_t& error) {
  switch (zip.zip_error_code_zip(&error)) {
    case ZIP_ER_NOZIP:
      return "it is not a zip container";
    case ZIP_ER_EXISTS:
      return "two of its parts have the same name";
    case ZIP_ER_INCONS:
      return "its table of contents does not match its parts";
    case ZIP_ER_CRC:
      return "a part fails its checksum";
    case ZIP_ER_EOF:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
      return "the container is cut short";
    case ZIP_ER_COMPNOTSUPP:
      return "a part is compressed by a method that is not read";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
      return "it is encrypted";
    case ZIP_ER_MEMORY:
      return "it needs too much memory";
    default:
      return "the zip container is damaged (libzip error " +
             std::to_string(zip.zip_error_code_zip(&error)) + ")";
  }
}
}  // namespace

BoundedZip::~BoundedZip() {
  // zip_ is set only after lib_ was found, so lib_ needs no test of its own. The body runs before
  // the members are destroyed, so bytes_ still exists here.
  if (zip_) lib_->zip_discard(zip_);  // discards: never writes anything back
}

ZipResult BoundedZip::Open(const std::string& path) {
  FileRead file = ReadBoundedFile(path, bounds_.fileBytes, bytes_);
  switch (file.fault) {
    case FileFault::None:
      break;
    case FileFault::NotFound:
      return Fail(ZipFault::NotFound, file.message);
    case FileFault::Unreadable:
      return Fail(ZipFault::Unreadable, file.message);
    case FileFault::TooLarge:
      return Fail(ZipFault::TooLarge, file.message);
  }
  std::string unloaded;
  lib_ = Zip(unloaded);
  if (!lib_) return Fail(ZipFault::Unreadable, unloaded);
  zip_error_t error;
  lib_->zip_error_init(&error);
  // The 0 tells libzip not to free the buffer, which bytes_ owns.
  zip_source_t* source = lib_->zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
  if (source) {
    zip_ = lib_->zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // A successful opening takes over the source; only after a failed one is it still ours to
    // free.
    if (!zip_) lib_->zip_source_free(source);
  }
  // Worded before zip_error_fini releases what the error holds. The text is used only when zip_ is
  // null, which also covers a source that could not be made.
  std::string why = DamageText(*lib_, error);
  lib_->zip_error_fini(&error);
  if (!zip_) return Fail(ZipFault::Damaged, why);
  zip_int64_t entries = lib_->zip_get_num_entries(zip_, 0);
  if (entries < 0 || static_cast<zip_uint64_t>(entries) > bounds_.entries)
    return Fail(ZipFault::TooLarge, "more than " + std::to_string(bounds_.entries) + " parts");
  return {};
}

bool BoundedZip::Has(const std::string& part) const {
  return zip_ && lib_->zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE) >= 0;
}

ZipResult BoundedZip::Read(const std::string& part, std::string& content) {
  content.clear();
  // A container that is not open and a name that is not in it both give a negative index, and so
  // the same NoSuchPart.
  zip_int64_t index = zip_ ? lib_->zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE) : -1;
  if (index < 0) return Fail(ZipFault::NoSuchPart, "no part " + part);
  const std::string tooLarge = "the part " + part + " is too large";
  zip_stat_t st;
  lib_->zip_stat_init(&st);
  // Refuses early, before anything is unpacked. When the size is not known, the check inside the
  // loop decides alone.
  if (lib_->zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
      (st.valid & ZIP_STAT_SIZE) && st.size > bounds_.partBytes)
    return Fail(ZipFault::TooLarge, tooLarge);
  zip_file_t* file = lib_->zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
  if (!file) return Fail(ZipFault::Damaged, "cannot open the part " + part);
  char buffer[65536];
  ZipResult result;
  while (true) {
    zip_int64_t n = lib_->zip_fread(file, buffer, sizeof buffer);
    if (n < 0) {
      result = Fail(ZipFault::Damaged, "cannot read the part " + part);
      break;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
    // With a total bound of 100 MiB and 70 MiB already read, a part of 40 MiB stops at the first
    // chunk that takes it past 30 MiB, even if partBytes would allow it.
    if (content.size() > bounds_.partBytes || totalRead_ + content.size() > bounds_.totalBytes) {
      result = Fail(ZipFault::TooLarge, tooLarge);
      break;
    }
  }
  // Success and failure both leave the loop by break, so the part is closed once, here.
  lib_->zip_fclose(file);
  if (!result) {
    // A failed part hands over no partial content and does not count towards totalRead_.
    content.clear();
    return result;
  }
  totalRead_ += content.size();
  return {};
}

}  // namespace tavlen
