#pragma once
// A zip container read with bounds: the file size, the number of entries,
// each part's and all parts' uncompressed size. Stated sizes are checked but
// not trusted: reading stops at the bound whatever the entry claims. The
// container is read from memory and never written back.

#include <cstddef>
#include <string>

#include "platform/bounded_file.h"
#include "platform/zip_module.h"

namespace tavlen {

struct ZipBounds {
  size_t fileBytes;   // the container file
  size_t entries;     // entries in it
  size_t partBytes;   // one part, uncompressed
  size_t totalBytes;  // all parts read, uncompressed
};

enum class ZipFault {
  None,
  NotFound,    // no such file
  Unreadable,  // the file could not be read
  TooLarge,    // the file, the entry count or a part is beyond its bound
  Damaged,     // not a zip container, or a part that cannot be read
  NoSuchPart,  // the container has no part of that name
};

struct ZipResult {
  ZipFault fault = ZipFault::None;
  // Opening: the system's or the zip library's reason, or the bound passed.
  // Reading a part: what happened to it, naming the part.
  std::string message;
  explicit operator bool() const { return fault == ZipFault::None; }
};

class BoundedZip {
 public:
  explicit BoundedZip(ZipBounds bounds) : bounds_(bounds) {}
  ~BoundedZip();
  BoundedZip(const BoundedZip&) = delete;
  BoundedZip& operator=(const BoundedZip&) = delete;

  ZipResult Open(const std::string& path);
  // Part names are paths inside the container without a leading "/",
  // compared ignoring letter case.
  bool Has(const std::string& part) const;
  ZipResult Read(const std::string& part, std::string& content);

 private:
  ZipBounds bounds_;
  std::string bytes_;  // the whole file, which the container reads from
  const ZipModule* lib_ = nullptr;
  zip_t* zip_ = nullptr;
  size_t totalRead_ = 0;
};

}  // namespace tavlen
