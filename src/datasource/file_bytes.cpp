/*
 * Reads a whole file through ReadBoundedFile and translates its fault into the data source's
 * ReadStatus, keeping the message.
 */
#include "datasource/file_bytes.h"

#include "platform/bounded_file.h"

namespace tavlen {

ReadResult ReadFileBytes(const std::string& path, size_t maxBytes, std::string& bytes) {
  FileRead read = ReadBoundedFile(path, maxBytes, bytes);
  switch (read.fault) {
    case FileFault::None:
      return {};
    case FileFault::NotFound:
      return ReadResult::Fail(ReadStatus::FileNotFound, read.message);
    case FileFault::Unreadable:
      return ReadResult::Fail(ReadStatus::IoError, read.message);
    // Leaves the switch for the final return, so the function returns a result on every path.
    case FileFault::TooLarge:
      break;
  }
  return ReadResult::Fail(ReadStatus::FileTooLarge, read.message);
}

}  // namespace tavlen
