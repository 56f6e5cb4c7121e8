#include "datasource/isolated_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "datasource/read_limits.h"

namespace tavlen {

void PutNumber(std::string& out, unsigned long long value) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, const std::string& text) {
  PutNumber(out, text.size());
  out += text;
}

bool FieldReader::Number(unsigned long long& value) {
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
  if (!Number(length) || length > data_.size() - pos_) return false;
  text.assign(data_, pos_, static_cast<size_t>(length));
  pos_ += static_cast<size_t>(length);
  return true;
}

namespace {

constexpr size_t kMaxChildOutput =
    limits::kMaxTableTextBytes + limits::kMaxCells * 9 + (size_t{1} << 20);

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

ReadResult Damaged() {
  return ReadResult::Fail(ReadStatus::CorruptWorkbook,
                          "the workbook is damaged and cannot be read");
}

}  // namespace

ReadResult RunIsolated(const std::function<ReadResult(std::string& output)>& work,
                       std::string& output, int timeoutSeconds) {
  output.clear();
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0)
    return ReadResult::Fail(ReadStatus::IoError, std::strerror(errno));
  pid_t pid = ::fork();
  if (pid < 0) {
    int e = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    return ReadResult::Fail(ReadStatus::IoError, std::strerror(e));
  }
  if (pid == 0) {
    // The child: run, send the result and the output, and leave at once
    // (no exit handlers of the parent's program run here).
    ::close(fds[0]);
    std::string message;
    std::string payload;
    ReadResult r;
    try {
      r = work(payload);
    } catch (...) {
      r = ReadResult::Fail(ReadStatus::FileTooLarge, "the workbook needs too much memory");
    }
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
    long leftMs = timeoutSeconds * 1000L - elapsedMs;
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
    if (n <= 0) break;
    received.append(buffer, static_cast<size_t>(n));
    if (received.size() > kMaxChildOutput) {
      overflow = true;
      break;
    }
  }
  ::close(fds[0]);
  if (timedOut || overflow) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut)
    return ReadResult::Fail(ReadStatus::CorruptWorkbook, "reading the workbook took too long");
  if (overflow) return ReadResult::Fail(ReadStatus::FileTooLarge, "the workbook holds too much");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Damaged();

  FieldReader in(received);
  unsigned long long s = 0, row = 0, column = 0;
  ReadResult r;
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
