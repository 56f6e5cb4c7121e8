#include "platform/output_writer.h"

#include "platform/file_steps.h"
#include "platform/pending_writes.h"
#include "platform/sync_queue.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string_view>

namespace tavlen {

namespace {

struct DeclaredInput {
  dev_t device;
  ino_t inode;
  std::string path, what;
};

std::mutex inputsMutex;
std::vector<DeclaredInput>& Inputs() {
  static std::vector<DeclaredInput> inputs;
  return inputs;
}

WriteResult SystemFailure(const std::string& file, int error) {
  return WriteResult::Fail(WriteProblem::System,
                           file + ": cannot be written: " + std::strerror(error ? error : EIO));
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path that a write to `path` changes: symbolic links followed, so that
// a link keeps pointing at the new content.
std::string LinksFollowed(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string result = resolved;
  std::free(resolved);
  return result;
}

// The process's umask, which a new file's permissions lose.
mode_t CurrentUmask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Writes all of `bytes` to `fd`; 0 on success, else the errno.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// Has the kernel start writing the file's data out now, without waiting:
// the later sync of a set of many files then mostly finds the data written,
// instead of each sync writing one file and waiting for it in turn. A
// failure here is found again by that sync.
void StartWriteback(int fd) { ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }

void StartWriteback(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  StartWriteback(fd);
  ::close(fd);
}

// Makes a rename in `folder` last; a folder that cannot be synced still
// holds the new name, so a failure here changes nothing for the caller.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Reads up to `size` bytes into `buffer`, fewer only at the end of the
// file; the count, or -1.
ssize_t ReadFull(int fd, char* buffer, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, buffer + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

// What an existing file holds, as far as staging it asks.
struct Holding {
  bool marked = false;      // its first bytes hold the mark asked for
  bool same = false;        // it holds exactly the bytes asked for
  bool dataWaiting = true;  // when the same: some of its data may not be on the disk yet
};

// Reads the regular file `path`: whether its first kMarkReach bytes hold
// `mark` (when not empty) and whether it holds exactly `*bytes` (when
// given). One open and one pass serve both.
constexpr size_t kMarkReach = 512;
Holding ReadExisting(const std::string& path, std::string_view mark,
                     const std::string_view* bytes) {
  Holding holding;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return holding;
  char buffer[1 << 16];
  ssize_t n = ReadFull(fd, buffer, bytes ? sizeof buffer : kMarkReach);
  if (n >= 0 && !mark.empty())
    holding.marked =
        std::string_view(buffer, std::min(static_cast<size_t>(n), kMarkReach)).find(mark) !=
        std::string_view::npos;
  std::string_view rest = bytes ? *bytes : std::string_view();
  bool same = bytes != nullptr;
  while (same) {
    const auto got = static_cast<size_t>(n);
    if (n < 0 || got > rest.size() || std::memcmp(buffer, rest.data(), got) != 0) same = false;
    if (!same || got < sizeof buffer) break;
    rest.remove_prefix(got);
    n = ReadFull(fd, buffer, sizeof buffer);
  }
  holding.same = same && static_cast<size_t>(n) == rest.size();
  if (holding.same) holding.dataWaiting = DataWaitingForDisk(fd).value_or(true);
  ::close(fd);
  return holding;
}

// A second name for the existing `file`, so that it can be put back; "" when
// the file system has no hard links.
std::string KeepOldFile(const std::string& file) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = FolderOf(file) + "/." + NameOf(file) + ".old" + std::to_string(::getpid()) +
                       "-" + std::to_string(attempt);
    if (::link(file.c_str(), name.c_str()) == 0) return name;
    if (errno != EEXIST) return "";
  }
  return "";
}

}  // namespace

void DeclareInput(const std::string& path, const std::string& what) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  std::lock_guard<std::mutex> lock(inputsMutex);
  for (const DeclaredInput& input : Inputs())
    if (input.device == st.st_dev && input.inode == st.st_ino) return;
  Inputs().push_back({st.st_dev, st.st_ino, path, what});
}

void ForgetInputs() {
  std::lock_guard<std::mutex> lock(inputsMutex);
  Inputs().clear();
}

namespace {

// The clash of the file `st` describes, named `output`, with a declared
// input; "" when there is none.
std::string ClashOf(const struct stat& st, const std::string& output) {
  std::lock_guard<std::mutex> lock(inputsMutex);
  for (const DeclaredInput& input : Inputs()) {
    if (input.device == st.st_dev && input.inode == st.st_ino)
      return output + ": not written: it is " + input.what + " " + input.path +
             ", which this run reads";
  }
  return "";
}

}  // namespace

std::string InputClash(const std::string& output) {
  struct stat st {};
  if (::stat(output.c_str(), &st) != 0) return "";
  return ClashOf(st, output);
}

WriteResult WriteWholeFile(const std::string& path, std::string_view bytes, Existing existing) {
  OutputSet set;
  if (WriteResult added = set.Add(path, bytes, existing); !added) return added;
  return set.Commit();
}

OutputSet::~OutputSet() {
  syncs_.reset();  // no sync still under way when the temporaries go
  if (!committed_) RemoveTemporaries();
}

void OutputSet::RemoveTemporaries() {
  for (const Staged& s : staged_)
    if (!s.temporary.empty()) ::unlink(s.temporary.c_str());
}

OutputSet::OutputSet(std::string mark)
    : syncs_(std::make_unique<SyncQueue>()), mark_(std::move(mark)), umask_(CurrentUmask()) {}

WriteResult OutputSet::Failed(WriteResult result) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!failed_) firstFailure_ = result;
  failed_ = true;
  return result;
}

int OutputSet::CreateTemporary(const std::string& written, mode_t mode, std::string& temporary) {
  // Names of this process, numbered in turn: each exclusive create either
  // makes a new file or finds the name taken, and never follows a link
  // someone put there.
  static std::atomic<size_t> next{0};
  const std::string stem =
      FolderOf(written) + "/." + NameOf(written) + ".tmp" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = stem + std::to_string(next++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          mode & 0777);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  temporary = FolderOf(written) + "/." + NameOf(written) + ".XXXXXX";
  return ::mkostemp(temporary.data(), O_CLOEXEC);
}

WriteResult OutputSet::Stage(const std::string& path, Existing existing, Staged& staged, int& fd,
                             const std::string_view* bytes) {
  fd = -1;
  if (failed_) {
    std::lock_guard<std::mutex> lock(mutex_);
    return firstFailure_;
  }
  if (committed_)
    return WriteResult::Fail(WriteProblem::System, path + ": not written: the set is closed");
  if (path.empty()) return WriteResult::Fail(WriteProblem::System, "no output file name given");
  staged.target = path;
  staged.written = path;
  struct stat st {};
  bool exists = ::lstat(path.c_str(), &st) == 0;
  if (exists && S_ISLNK(st.st_mode)) {
    // A write through a link changes the file it points at, so that the
    // link keeps pointing at the new content.
    exists = ::stat(path.c_str(), &st) == 0;
    if (exists) staged.written = LinksFollowed(path);
  }
  if (!exists && errno != ENOENT) return SystemFailure(path, errno);
  if (exists) {
    if (std::string clash = ClashOf(st, path); !clash.empty())
      return WriteResult::Fail(WriteProblem::IsInput, clash);
    if (S_ISDIR(st.st_mode))
      return WriteResult::Fail(WriteProblem::NotAFile, path + ": not written: it is a folder");
    if (!S_ISREG(st.st_mode)) {
      // A device or a pipe takes the bytes as they come.
      fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) return SystemFailure(path, errno);
      return {};
    }
    if (existing == Existing::Keep)
      return WriteResult::Fail(WriteProblem::Exists,
                               path + ": not written: a file of that name exists");
    staged.existed = true;
    // A file that holds the content already stays as it is: only its
    // time is set when the set is committed. Writing thousands of page
    // files again as they were costs far more than reading them.
    const bool marked = existing == Existing::Marked;
    const bool sameSize = bytes && static_cast<size_t>(st.st_size) == bytes->size();
    if (marked || sameSize) {
      const Holding holding =
          ReadExisting(staged.written, marked ? mark_ : "", sameSize ? bytes : nullptr);
      if (marked && !holding.marked)
        return WriteResult::Fail(WriteProblem::Exists,
                                 path + ": not written: a file of that name exists");
      if (holding.same) {
        staged.unchanged = true;
        // Synced when some of its data may wait for the disk still (written
        // by a program that did not sync it): begun now, that sync is over
        // by the time the set commits. A file whose data the system has
        // written out already is on the disk as it is: syncing it again
        // would only wait for the disk to confirm, file by file.
        if (holding.dataWaiting) staged.syncTicket = syncs_->Add(staged.written);
        return {};
      }
    }
  }
  // A new file takes the usual permissions less the umask, as the create
  // gives them; a replaced file keeps its own, which the create gives
  // unless the umask takes some away.
  const mode_t mode = exists ? st.st_mode & 07777 : 0666;
  std::string temporary;
  fd = CreateTemporary(staged.written, mode, temporary);
  if (fd < 0) return SystemFailure(path, errno);
  staged.temporary = temporary;
  if (exists && (mode & 0777 & ~umask_) != mode && ::fchmod(fd, mode) != 0) {
    int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    fd = -1;
    staged.temporary.clear();
    return SystemFailure(path, error);
  }
  return {};
}

WriteResult OutputSet::Add(const std::string& path, std::string_view bytes, Existing existing) {
  Staged staged;
  int fd = -1;
  if (WriteResult ready = Stage(path, existing, staged, fd, &bytes); !ready) return Failed(ready);
  if (staged.unchanged) {
    // Its sync, if it needs one, was begun as it was staged. A new file is
    // synced with the others at the commit instead: syncing each as soon as
    // it is written makes the disk write them one by one.
    std::lock_guard<std::mutex> lock(mutex_);
    staged_.push_back(std::move(staged));
    return {};
  }
  int error = WriteAll(fd, bytes);
  if (error == 0 && !staged.temporary.empty()) {
    StartWriteback(fd);
    staged.writing = true;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    if (!staged.temporary.empty()) ::unlink(staged.temporary.c_str());
    return Failed(SystemFailure(path, error));
  }
  std::lock_guard<std::mutex> lock(mutex_);
  staged_.push_back(std::move(staged));
  return {};
}

WriteResult OutputSet::Reserve(const std::string& path, std::string& temporary, Existing existing) {
  Staged staged;
  int fd = -1;
  if (WriteResult ready = Stage(path, existing, staged, fd); !ready) return Failed(ready);
  ::close(fd);  // the writer opens it by name
  temporary = staged.temporary.empty() ? staged.written : staged.temporary;
  std::lock_guard<std::mutex> lock(mutex_);
  staged_.push_back(std::move(staged));
  return {};
}

WriteResult OutputSet::SyncStaged(FileSteps& steps) {
  // New files are all set writing before the first of their syncs waits,
  // so the disk takes them in one go. A file left unchanged was queued for
  // its sync when it was staged, if it needs one.
  std::vector<const Staged*> files;  // the staged files with a temporary, or unchanged
  for (const Staged& s : staged_)
    if (s.unchanged || !s.temporary.empty()) files.push_back(&s);
  for (const Staged* s : files)
    if (!s->unchanged && !s->writing) StartWriteback(s->temporary);
  std::vector<size_t> tickets;
  tickets.reserve(files.size());
  for (const Staged* s : files)
    tickets.push_back(s->unchanged ? s->syncTicket : syncs_->Add(s->temporary));
  for (size_t k = 0; k < files.size(); ++k) {
    if (tickets[k] == kNotQueued) continue;
    if (const int error = syncs_->Wait(tickets[k]); error != 0)
      return SystemFailure(files[k]->target, error);
  }
  // A name that has come to be an input since it was staged is not taken.
  std::vector<std::string> clashes(files.size());
  steps.Run(files.size(), [&](size_t k) { clashes[k] = InputClash(files[k]->written); });
  for (const std::string& clash : clashes)
    if (!clash.empty()) return WriteResult::Fail(WriteProblem::IsInput, clash);
  return {};
}

WriteResult OutputSet::Commit() {
  if (failed_ || committed_)
    return WriteResult::Fail(WriteProblem::System, "nothing written: the outputs are incomplete");
  FileSteps steps(staged_.size());
  // Everything on disk first; a file that cannot be synced stops the set
  // before any name changes.
  if (WriteResult synced = SyncStaged(steps); !synced) return Failed(synced);
  // With several files, each old file keeps a second name until all are
  // renamed, so that a failed rename can put the earlier ones back.
  const bool several = staged_.size() > 1;
  std::vector<std::string> kept(staged_.size());
  size_t renamed = 0;
  int error = 0;
  for (; renamed < staged_.size(); ++renamed) {
    const Staged& s = staged_[renamed];
    if (s.temporary.empty()) continue;
    if (several && TakeName(s, kept[renamed], error)) continue;
    if (error != 0) break;
    if (several && kept[renamed].empty()) kept[renamed] = KeepOldFile(s.written);
    if (::rename(s.temporary.c_str(), s.written.c_str()) != 0) {
      error = errno;
      break;
    }
  }
  if (error != 0) {
    for (size_t i = 0; i < renamed; ++i) {
      const Staged& s = staged_[i];
      if (s.temporary.empty()) continue;
      if (!kept[i].empty())
        ::rename(kept[i].c_str(), s.written.c_str());
      else if (!s.existed)
        ::unlink(s.written.c_str());
    }
    if (!kept[renamed].empty()) ::unlink(kept[renamed].c_str());
    for (size_t i = renamed; i < staged_.size(); ++i)
      if (!staged_[i].temporary.empty()) ::unlink(staged_[i].temporary.c_str());
    failed_ = true;
    committed_ = true;  // nothing left to remove
    return SystemFailure(staged_[renamed].target, error);
  }
  committed_ = true;
  // The old files go; each frees its space, which waits for the disk. A
  // file left unchanged takes the time it was written at, as a new one
  // would.
  steps.Run(
      kept.size(),
      [&](size_t i) {
        if (!kept[i].empty()) ::unlink(kept[i].c_str());
        if (staged_[i].unchanged) ::utimensat(AT_FDCWD, staged_[i].written.c_str(), nullptr, 0);
      },
      true);
  std::set<std::string> folders;
  for (const Staged& s : staged_)
    if (!s.temporary.empty()) folders.insert(FolderOf(s.written));
  for (const std::string& folder : folders) SyncFolder(folder);
  return {};
}

bool OutputSet::TakeName(const Staged& s, std::string& kept, int& error) {
  error = 0;
  // A name that was free when staged is taken without replacing anything.
  if (!s.existed) {
    if (::renameat2(AT_FDCWD, s.temporary.c_str(), AT_FDCWD, s.written.c_str(), RENAME_NOREPLACE) ==
        0)
      return true;
    // EEXIST: a file has come there since, which is kept like an old
    // file; EINVAL, ENOSYS: this file system or kernel has no such rename.
    if (errno != EEXIST && errno != EINVAL && errno != ENOSYS) {
      error = errno;
      return false;
    }
  }
  // The new file and the old swap names in one step: the temporary's name
  // then holds the old file, kept until all names are taken.
  if (::renameat2(AT_FDCWD, s.temporary.c_str(), AT_FDCWD, s.written.c_str(), RENAME_EXCHANGE) ==
      0) {
    // A folder that has come there since would be swapped too, where a
    // rename fails: it is swapped back and fails the same way.
    struct stat st {};
    if (::lstat(s.temporary.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      ::renameat2(AT_FDCWD, s.temporary.c_str(), AT_FDCWD, s.written.c_str(), RENAME_EXCHANGE);
      error = EISDIR;
      return false;
    }
    kept = s.temporary;
    return true;
  }
  // ENOENT: the old file has gone since; EINVAL, ENOSYS: no such swap here.
  // Both take the plain rename, with a second name for what is there.
  if (errno != ENOENT && errno != EINVAL && errno != ENOSYS) error = errno;
  return false;
}

std::vector<std::string> OutputSet::Targets() const {
  std::vector<std::string> targets;
  for (const Staged& s : staged_) targets.push_back(s.target);
  return targets;
}

}  // namespace tavlen
