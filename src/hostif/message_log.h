#pragma once
// Findings that should not stop a run (a row left out, a manager named
// nowhere, a duplicate name). The wizard shows them, the CLI prints them.

#include <string>
#include <vector>

namespace tavlen {

enum class LogSeverity { Info, Warning };

struct LogEntry {
  LogSeverity severity = LogSeverity::Warning;
  std::string text;
};

class MessageLog {
 public:
  void Info(std::string text) { entries_.push_back({LogSeverity::Info, std::move(text)}); }
  void Warning(std::string text) { entries_.push_back({LogSeverity::Warning, std::move(text)}); }
  const std::vector<LogEntry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
};

}  // namespace tavlen
