/*
 * Gives code that reads from a path a real file to open. WriteContainer tries SplitParts first:
 * input in the parts form goes on to WriteZip, and other input goes to Write byte for byte. Each
 * ScratchFile takes its name from ScratchFolderPath, whose folder is made once per process and
 * shared by them all.
 */
#include "fuzz_support.h"

#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "hostif/error_reporter.h"

namespace tavlen::fuzz {

namespace {

constexpr std::string_view kMarker = "@@ ";

// The process's temporary folder, removed with its content at exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tavlen-fuzz-XXXXXX";
    // mkdtemp puts the real name into the pattern in place. On failure path_ stays empty, which
    // ScratchFolderPath treats as fatal.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    // The error_code overload hands back a failed removal instead of throwing out of a destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

const std::string& ScratchFolderPath() {
  static ScratchFolder folder;
  if (folder.Path().empty()) std::abort();  // nowhere to write: the run is meaningless
  return folder.Path();
}

bool SplitParts(std::string_view input, std::vector<Part>& parts) {
  parts.clear();
  if (input.substr(0, kMarker.size()) != kMarker) return false;
  size_t at = 0;
  // Here `at` stands on a marker: the test above proves it for 0, and later rounds start just past
  // the line break before one. In "@@ a\nxy\n@@ b\nz" the first part is "a" with "xy", then `at`
  // becomes 8 and gives "b" with "z".
  while (at < input.size()) {
    const size_t nameStart = at + kMarker.size();
    size_t nameEnd = input.find('\n', nameStart);
    if (nameEnd == std::string_view::npos) nameEnd = input.size();
    size_t next = input.find("\n@@ ", nameEnd);
    // A name that runs to the end of the input has no line break after it; without the clamp
    // substr would throw for a start past the end.
    const size_t contentStart = std::min(nameEnd + 1, input.size());
    const size_t contentEnd = next == std::string_view::npos ? input.size() : next;
    parts.push_back({std::string(input.substr(nameStart, nameEnd - nameStart)),
                     std::string(input.substr(contentStart, contentEnd - contentStart))});
    at = next == std::string_view::npos ? input.size() : next + 1;
  }
  return true;
}

std::string JoinParts(const std::vector<Part>& parts) {
  std::string out;
  for (const Part& part : parts) {
    // This line break belongs to the separator, not to the content: SplitParts ends a part just
    // before it.
    if (!out.empty()) out += '\n';
    out += std::string(kMarker) + part.name + "\n" + part.content;
  }
  return out;
}

// Only picks a name, such as input1.xlsx for the first file; nothing is on disk until a write.
ScratchFile::ScratchFile(std::string_view extension) {
  static unsigned long serial = 0;
  path_ = ScratchFolderPath() + "/input" + std::to_string(++serial) + std::string(extension);
}

ScratchFile::~ScratchFile() { ::unlink(path_.c_str()); }

bool ScratchFile::Write(std::string_view bytes) const {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out write errors that the stream's destructor would swallow. A failed
  // open ends up as false too.
  return static_cast<bool>(out.flush());
}

bool ScratchFile::WriteZip(const std::vector<Part>& parts) const {
  int error = 0;
  zip_t* zip = zip_open(path_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return false;
  for (const Part& part : parts) {
    // The buffer stays with the caller until zip_close has written it.
    zip_source_t* source = zip_source_buffer(zip, part.content.data(), part.content.size(), 0);
    if (!source) continue;
    zip_int64_t index = zip_file_add(zip, part.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // libzip takes over the source only when the add succeeds, so here it is still ours to free.
      zip_source_free(source);  // an empty or repeated name: the part is left out
      continue;
    }
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  // libzip writes the archive at this point. A failed close leaves the handle open, so it has to
  // be discarded.
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    return false;
  }
  return true;
}

bool WriteContainer(const ScratchFile& file, std::string_view input) {
  std::vector<Part> parts;
  if (SplitParts(input, parts)) return file.WriteZip(parts);
  return file.Write(input);
}

void SilenceErrorReports() {
  ErrorReporter::Instance().SetSink([](const ErrorReport&) {});
}

}  // namespace tavlen::fuzz
