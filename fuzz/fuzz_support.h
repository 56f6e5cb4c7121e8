#pragma once
// What the fuzz targets share: a private temporary folder for the readers
// that take a path, the "parts" input form that lets the fuzzer change the
// XML inside a zip container without breaking its checksums, and silence
// for the error reporter.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavlen::fuzz {

// One member of a container: its name inside the zip and its bytes.
struct Part {
  std::string name;
  std::string content;
};

// An input that starts with "@@ " is a list of parts, each introduced by a
// line "@@ NAME" and holding the bytes up to the next such line. Any other
// input is not split: false, and the caller takes it as the file itself.
bool SplitParts(std::string_view input, std::vector<Part>& parts);

// The parts form of `parts` (what SplitParts reads back).
std::string JoinParts(const std::vector<Part>& parts);

// This process's own temporary folder (made on first use under $TMPDIR,
// removed with everything in it when the process ends).
const std::string& ScratchFolderPath();

// A file in this process's own temporary folder, removed again when the
// object goes.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view extension);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& Path() const { return path_; }
  // Writes `bytes` as the whole file; false when it cannot.
  bool Write(std::string_view bytes) const;
  // Writes a zip container of `parts` (stored, not compressed); false when
  // libzip refuses a name or the file cannot be written.
  bool WriteZip(const std::vector<Part>& parts) const;

 private:
  std::string path_;
};

// Writes `input` to `file`: a zip of its parts when it is in the parts form,
// the bytes as they are otherwise.
bool WriteContainer(const ScratchFile& file, std::string_view input);

// Reports of trapped failures are expected here by the thousand: they go
// nowhere instead of to stderr.
void SilenceErrorReports();

}  // namespace tavlen::fuzz
