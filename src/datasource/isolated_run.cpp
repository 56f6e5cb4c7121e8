/*
 * Runs a callback in a forked child and carries its ReadResult and output bytes back over a pipe.
 * The child sends one message: status, row and column as numbers, then the result's message and
 * the payload as length-prefixed texts. The parent collects it until end of file, the deadline or
 * the size bound, reaps the child, and decodes only when the child exited with 0. PutNumber and
 * PutText fix the format that FieldReader reads back, so the two sides must change together.
 */
#include "datasource/isolated_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "datasource/read_limits.h"
#include "platform/fork_gate.h"

namespace tavlen {

// Lowest byte first, whatever the machine's own order: 258 becomes the bytes 2 and 1 followed by
// six zeros.
void PutNumber(std::string& out, unsigned long long value) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, const std::string& text) {
  PutNumber(out, text.size());
  out += text;
}

bool FieldReader::Number(unsigned long long& value) {
  // The subtraction would wrap if pos_ were past the end; the second test catches that case.
  if (data_.size() - pos_ < 8 || pos_ > data_.size()) return false;
  value = 0;
  for (int i = 0; i < 8; ++i) {
    value |= static_cast<unsigned long long>(static_cast<unsigned char>(data_[pos_ + i]))
             << (8 * i);
  }
  pos_ += 8;
  return true;
}

bool FieldReader::Text(std::string& text) {
  unsigned long long length = 0;
  // Once Number succeeds, pos_ is within the data and the subtraction cannot wrap. Comparing with
  // what is left also avoids adding a huge length to pos_, which could overflow.
  if (!Number(length) || length > data_.size() - pos_) return false;
  text.assign(data_, pos_, static_cast<size_t>(length));
  pos_ += static_cast<size_t>(length);
  return true;
}

namespace {

// 64 MiB of text, 36 MiB for nine bytes on each of 4 Mi cells and 1 MiB to spare: 101 MiB for the
// whole message.
constexpr size_t kMaxChildOutput =
    limits::kMaxTableTextBytes + limits::kMaxCells * 9 + (size_t{1} << 20);

// A pipe may take fewer bytes than offered, so each turn goes on from where the last write
// stopped.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// AddressSanitizer reserves terabytes of address space for its own
// bookkeeping, so a limit on it cannot be kept in such a build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif
#else
constexpr bool kLimitAddressSpace = true;
#endif

// The address space the process holds now, in bytes; 0 when unknown.
size_t AddressSpaceInUse() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long long pages = 0;
  const bool read = std::fscanf(f, "%llu", &pages) == 1;
  std::fclose(f);
  return read ? static_cast<size_t>(pages) * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

// In the child, before any reading: its bounds, and no core file when the
// library crashes on a damaged file.
void LimitChild(const ChildLimits& limits) {
  rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
  const auto cpu = static_cast<rlim_t>(limits.cpuSeconds);
  rlimit cpuLimit{cpu, cpu + 1};
  ::setrlimit(RLIMIT_CPU, &cpuLimit);
  if (!kLimitAddressSpace) return;
  // The limit counts the whole address space, including what the child inherited from the parent,
  // so the allowance is added to what is in use. When that is unknown, no such limit is set.
  if (size_t used = AddressSpaceInUse()) {
    rlimit space{used + limits.extraAddressSpace, used + limits.extraAddressSpace};
    ::setrlimit(RLIMIT_AS, &space);
  }
}

ReadResult Damaged() {
  return ReadResult::Fail(ReadStatus::CorruptWorkbook,
                          "the workbook is damaged and cannot be read");
}

}  // namespace

ReadResult RunIsolated(const std::function<ReadResult(std::string& output)>& work,
                       std::string& output, const ChildLimits& limits) {
  output.clear();
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0)
    return ReadResult::Fail(ReadStatus::IoError, std::strerror(errno));
  WaitBeforeFork();
  pid_t pid = ::fork();
  if (pid < 0) {
    // Kept before the closes, which may change errno.
    int e = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    return ReadResult::Fail(ReadStatus::IoError, std::strerror(e));
  }
  if (pid == 0) {
    // The child: run, send the result and the output, and leave at once
    // (no exit handlers of the parent's program run here).
    ::close(fds[0]);
    LimitChild(limits);
    std::string message;
    std::string payload;
    ReadResult r;
    // An exception must not leave this block: the child would unwind into its copy of the parent's
    // callers and go on as a second program.
    try {
      r = work(payload);
    } catch (...) {
      // Out of memory within the child's limit: only a damaged file asks that much.
      r = ReadResult::Fail(ReadStatus::FileTooLarge,
                           "reading the workbook needs more than " +
                               std::to_string(limits.extraAddressSpace >> 20) +
                               " MiB of memory; it is probably damaged");
    }
    // The parent decodes these five fields in just this order.
    PutNumber(message, static_cast<unsigned long long>(r.status));
    PutNumber(message, static_cast<unsigned long long>(r.row));
    PutNumber(message, static_cast<unsigned long long>(r.column));
    PutText(message, r.message);
    PutText(message, payload);
    bool sent = WriteAll(fds[1], message);
    ::_exit(sent ? 0 : 1);
  }
  ::close(fds[1]);
  std::string received;
  bool overflow = false, timedOut = false;
  timespec start{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  char buffer[65536];
  while (true) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    long elapsedMs = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
    // Worked out anew on each turn, so a child that sends a little at a time cannot stretch the
    // deadline. The monotonic clock ignores changes to the system time.
    long leftMs = limits.timeoutSeconds * 1000L - elapsedMs;
    if (leftMs <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    int ready = ::poll(&p, 1, static_cast<int>(leftMs));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      timedOut = ready == 0;
      break;
    }
    ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // Zero is end of file. It arrives only because the parent closed its own copy of the write end
    // before the loop.
    if (n <= 0) break;
    received.append(buffer, static_cast<size_t>(n));
    if (received.size() > kMaxChildOutput) {
      overflow = true;
      break;
    }
  }
  ::close(fds[0]);
  // Without this the wait below could last as long as the child keeps running.
  if (timedOut || overflow) ::kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  // Judged before the signals, since in these two cases the SIGKILL came from the parent itself.
  if (timedOut)
    return ReadResult::Fail(ReadStatus::CorruptWorkbook, "reading the workbook took too long");
  if (overflow) return ReadResult::Fail(ReadStatus::FileTooLarge, "the workbook holds too much");
  // The processor-time limit sends SIGXCPU, and SIGKILL a second later
  // (which another cause, such as the system running out of memory, sends
  // too: the time used tells them apart).
  const long cpuUsed = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec;
  // Whole seconds are compared: with a limit of 20, a child killed after 10.5 seconds of user and
  // 10.5 of system time counts as 20 and matches. A SIGKILL after 3 seconds falls through to the
  // general failure below.
  if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU ||
                              (WTERMSIG(status) == SIGKILL && cpuUsed >= limits.cpuSeconds))) {
    return ReadResult::Fail(ReadStatus::CorruptWorkbook,
                            "reading the workbook took more than " +
                                std::to_string(limits.cpuSeconds) +
                                (limits.cpuSeconds == 1 ? " second" : " seconds") +
                                " of processor time; it is probably damaged");
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Damaged();

  FieldReader in(received);
  unsigned long long s = 0, row = 0, column = 0;
  ReadResult r;
  // NoSuchTable is the last status, so a larger number is no status at all. One added after it
  // must replace it here.
  if (!in.Number(s) || !in.Number(row) || !in.Number(column) || !in.Text(r.message) ||
      !in.Text(output) || s > static_cast<unsigned long long>(ReadStatus::NoSuchTable)) {
    output.clear();
    return Damaged();
  }
  r.status = static_cast<ReadStatus>(s);
  r.row = static_cast<long>(row);
  r.column = static_cast<long>(column);
  return r;
}

}  // namespace tavlen
