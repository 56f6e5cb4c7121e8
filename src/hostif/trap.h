#pragma once
// The one trap-report-return helper. A procedure runs its body inside Trap;
// a failure escaping the body is reported with the procedure's source and the
// procedure returns its default, so that its caller goes on.

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "hostif/error_reporter.h"

namespace tavlen {

// A run-time failure with a number, thrown by code that wants one reported.
// Common numbers: 5 invalid call or argument, 6 overflow, 9 out of range,
// 13 type mismatch, 35600 index out of bounds, 35602 key not unique.
class Failure : public std::runtime_error {
 public:
  Failure(long number, const std::string& what) : std::runtime_error(what), number_(number) {}
  long number() const { return number_; }

 private:
  long number_;
};

namespace detail {
inline void ReportCurrentException(const char* source) {
  try {
    throw;
  } catch (const Failure& f) {
    ErrorReporter::Instance().Report(source, f.what(), f.number());
  } catch (const std::bad_alloc&) {
    ErrorReporter::Instance().Report(source, "Out of memory", 7);
  } catch (const std::exception& e) {
    ErrorReporter::Instance().Report(source, e.what(), 5);
  } catch (...) {
    ErrorReporter::Instance().Report(source, "Unknown failure", 5);
  }
}
}  // namespace detail

// Runs `body()`; on failure reports under `source` and returns `fallback`.
template <class T, class Body>
T Trap(const char* source, T fallback, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    detail::ReportCurrentException(source);
    return fallback;
  }
}

// Runs `body()` for a procedure without a result; returns false after a
// reported failure, true otherwise.
template <class Body>
bool Trap(const char* source, Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (...) {
    detail::ReportCurrentException(source);
    return false;
  }
}

}  // namespace tavlen
