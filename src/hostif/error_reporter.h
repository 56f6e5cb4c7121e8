#pragma once
// The process-wide error reporter: every procedure that traps a run-time
// failure hands it here with its procedure source, then returns its default.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tavlen {

// The C name under which a program exports its reporter (see the link
// options of the hostif target).
constexpr const char* kProcessReporterSymbol = "tavlenProcessErrorReporter";

// What one report carries. `style` is the message-box style of the report
// (48: exclamation icon and an OK button).
struct ErrorReport {
  std::string errorSource;      // where the failure arose ("Tavlen")
  std::string description;      // what went wrong
  long number = 0;              // failure number, 0 when none applies
  std::string procedureSource;  // "zutTavlen.<module>:<procedure>"
  int style = 48;
};

class ErrorReporter {
 public:
  using Sink = std::function<void(const ErrorReport&)>;

  // Made on first use and lives for the rest of the process; the one
  // reporter of the program, also for the component libraries it loads.
  static ErrorReporter& Instance();
  // This copy's own reporter, which the program hands out by the name
  // kProcessReporterSymbol.
  static ErrorReporter& OwnInstance();

  void Report(const ErrorReport& report);
  void Report(std::string procedureSource, std::string description, long number = 0);

  // Replaces where reports go; returns the sink that was there. The default
  // sink writes one line per report to stderr.
  Sink SetSink(Sink sink);

 private:
  ErrorReporter();
  std::mutex mutex_;
  Sink sink_;
};

// Collects every report made while it lives (tests read `reports`), then
// puts the previous sink back.
class ScopedErrorCapture {
 public:
  ScopedErrorCapture();
  ~ScopedErrorCapture();
  ScopedErrorCapture(const ScopedErrorCapture&) = delete;
  ScopedErrorCapture& operator=(const ScopedErrorCapture&) = delete;

  std::vector<ErrorReport> reports;
  // Reports whose procedure source equals `source`.
  int CountFrom(const std::string& source) const;

 private:
  ErrorReporter::Sink previous_;
};

}  // namespace tavlen
