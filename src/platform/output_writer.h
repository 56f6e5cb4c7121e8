#pragma once
// Every file the program writes goes through here. A file is written to a
// new temporary file in the target's folder, every write and the close are
// checked, the data is synced to disk, and only then does the temporary
// take the target's name. On any failure the temporary is removed and a
// file that was there before stays as it was; the message names the file
// and the system's reason ("No space left on device").
//
// An output is never written over a file that this run reads: the readers
// declare their files (DeclareInput), and an output that is the same file
// (same device and inode, through symbolic or hard links) is refused.
//
// A target that exists and is a device or a pipe (/dev/stdout, a FIFO) is
// written straight into, with the same checks; renaming over it would
// replace the device itself.
//
// A file that holds exactly the new content already (an export run again)
// is left in place: it is synced like a new file (from the moment it is
// staged, on threads of the set), and takes the time of writing when its
// set is committed.

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tavlen {

class FileSteps;
class SyncQueue;

// What kept an output from being written.
enum class WriteProblem {
  None,      // written
  System,    // the system refused a step: no space, no permission, ...
  IsInput,   // the output is a file that this run reads
  Exists,    // a file of that name exists and was not to be replaced
  NotAFile,  // the output names a folder
};

struct WriteResult {
  WriteProblem problem = WriteProblem::None;
  std::string message;  // names the file and the reason; empty when written

  explicit operator bool() const { return problem == WriteProblem::None; }
  static WriteResult Fail(WriteProblem problem, std::string message) {
    return {problem, std::move(message)};
  }
};

// Whether an existing file of the target's name may be replaced. Marked:
// only when its first 512 bytes hold the set's mark, as the files that an
// earlier run of this program made do; any other file is kept.
enum class Existing { Replace, Keep, Marked };

// Records `path` as a file this run reads, under its identity at this
// moment (a missing file is not recorded). `what` names it in messages:
// "the data file", "the symbol file".
void DeclareInput(const std::string& path, const std::string& what);
// Forgets every declared input (a new run in a long-lived process).
void ForgetInputs();
// "" when `output` is none of the declared inputs; else a message that names
// both, for example "x.pdf: not written: it is the data file staff.csv,
// which this run reads".
std::string InputClash(const std::string& output);

// Writes one whole file.
WriteResult WriteWholeFile(const std::string& path, std::string_view bytes,
                           Existing existing = Existing::Replace);

// Outputs that are committed together: all of them take their names, or
// none does (a multi-sheet export). Files are staged as temporaries first;
// Commit() renames them all; a set that is destroyed uncommitted removes
// its temporaries. Every method returns the first failure, after which the
// set commits nothing. Add and Reserve may be called from several threads
// at once (the files are then staged in the order the calls end); Commit
// and Targets after all of them have returned.
class OutputSet {
 public:
  // `mark`: what Existing::Marked looks for.
  explicit OutputSet(std::string mark = {});
  OutputSet(const OutputSet&) = delete;
  OutputSet& operator=(const OutputSet&) = delete;
  ~OutputSet();

  // Stages `bytes` as the content of `path`.
  WriteResult Add(const std::string& path, std::string_view bytes,
                  Existing existing = Existing::Replace);

  // For a writer that writes a file by name itself (Qt's PDF writer, image
  // saving): stages an empty temporary for `path` and sets `temporary` to
  // its name. The writer fills it and must check its own writes and close;
  // Commit() syncs it and gives it its name.
  WriteResult Reserve(const std::string& path, std::string& temporary,
                      Existing existing = Existing::Replace);

  // Makes room for `count` staged files at once, before any is staged: a
  // paged export knows its page count, and its list then does not grow
  // step by step.
  void ExpectFiles(size_t count) { staged_.reserve(count); }

  // Syncs every staged file, then gives each its name, then syncs each
  // folder once. When a rename fails, the files already renamed are put
  // back as they were.
  WriteResult Commit();

  // The targets staged so far, in order.
  std::vector<std::string> Targets() const;

 private:
  static constexpr size_t kNotQueued = static_cast<size_t>(-1);
  struct Staged {
    std::string target;              // as the caller named it
    std::string written;             // the file that takes the content: target, links followed
    std::string temporary;           // "" when written straight into a device or pipe
    bool existed = false;            // a regular file of that name was there before
    bool writing = false;            // its data was set on its way to disk when written
    bool unchanged = false;          // the file holds the content already: no temporary
    size_t syncTicket = kNotQueued;  // its sync in syncs_, when queued on staging
  };
  // `bytes`, where known, may show the file to hold its content already.
  WriteResult Stage(const std::string& path, Existing existing, Staged& staged, int& fd,
                    const std::string_view* bytes = nullptr);
  int CreateTemporary(const std::string& written, mode_t mode, std::string& temporary);
  WriteResult SyncStaged(FileSteps& steps);
  bool TakeName(const Staged& s, std::string& kept, int& error);
  WriteResult Failed(WriteResult result);
  void RemoveTemporaries();

  std::vector<Staged> staged_;
  std::unique_ptr<SyncQueue> syncs_;  // unchanged files are synced as they are staged
  const std::string mark_;
  const mode_t umask_;  // of the process when the set was made
  std::mutex mutex_;    // guards staged_ and firstFailure_ while files are staged
  WriteResult firstFailure_;
  std::atomic<bool> failed_{false};
  bool committed_ = false;
};

}  // namespace tavlen
