#include "hostif/error_reporter.h"

#include <dlfcn.h>

#include <cstdio>

namespace tavlen {

namespace {
void WriteToStderr(const ErrorReport& r) {
  std::fprintf(stderr, "tavlen: %s: %s", r.procedureSource.c_str(), r.description.c_str());
  if (r.number != 0) std::fprintf(stderr, " (%ld)", r.number);
  std::fputc('\n', stderr);
}
}  // namespace

ErrorReporter::ErrorReporter() : sink_(WriteToStderr) {}

ErrorReporter& ErrorReporter::OwnInstance() {
  static ErrorReporter instance;
  return instance;
}

ErrorReporter& ErrorReporter::Instance() {
  // A component library carries its own copy of this code. The program
  // exports kProcessReporterSymbol, so every copy finds the program's
  // reporter by name and the process has one reporter, as an add-in's host
  // expects; without the export each copy keeps its own.
  static ErrorReporter* const shared = [] {
    using Lookup = ErrorReporter* (*)();
    if (void* found = ::dlsym(RTLD_DEFAULT, kProcessReporterSymbol))
      return reinterpret_cast<Lookup>(found)();
    return &OwnInstance();
  }();
  return *shared;
}

void ErrorReporter::Report(const ErrorReport& report) {
  Sink sink;
  {
    std::lock_guard lock(mutex_);
    sink = sink_;
  }
  if (sink) sink(report);
}

void ErrorReporter::Report(std::string procedureSource, std::string description, long number) {
  ErrorReport r;
  r.errorSource = "Tavlen";
  r.description = std::move(description);
  r.number = number;
  r.procedureSource = std::move(procedureSource);
  Report(r);
}

ErrorReporter::Sink ErrorReporter::SetSink(Sink sink) {
  std::lock_guard lock(mutex_);
  Sink old = std::move(sink_);
  sink_ = std::move(sink);
  return old;
}

ScopedErrorCapture::ScopedErrorCapture() {
  previous_ =
      ErrorReporter::Instance().SetSink([this](const ErrorReport& r) { reports.push_back(r); });
}

ScopedErrorCapture::~ScopedErrorCapture() {
  ErrorReporter::Instance().SetSink(std::move(previous_));
}

int ScopedErrorCapture::CountFrom(const std::string& source) const {
  int n = 0;
  for (const auto& r : reports) n += r.procedureSource == source ? 1 : 0;
  return n;
}

}  // namespace tavlen

extern "C" __attribute__((visibility("default"))) tavlen::ErrorReporter*
tavlenProcessErrorReporter() {
  return &tavlen::ErrorReporter::OwnInstance();
}
