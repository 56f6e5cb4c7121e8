#pragma once
// Runs a piece of reading in a child process and hands its output back, so
// that a library which trusts the lengths written in a damaged file can end
// only the child, never the program (or read and write its memory).

#include <functional>
#include <string>

#include "datasource/read_result.h"

namespace tavlen {

// What a child may use: address space beyond what it starts with, and
// processor time. A damaged file whose lengths make the library allocate
// or loop without end meets these long before the machine feels it.
struct ChildLimits {
  size_t extraAddressSpace = size_t{1} << 30;
  int cpuSeconds = 20;
  int timeoutSeconds = 60;  // wall-clock time, for a child that waits
};

// Runs `work` in a child process. What the child returns, and the bytes it
// puts into its `output`, come back here. A child that dies, says nothing,
// runs out of its memory or processor time or past its wall-clock time
// gives a failure that says which. The output is bounded by
// limits::kMaxTableTextBytes plus room for the table's bookkeeping.
ReadResult RunIsolated(const std::function<ReadResult(std::string& output)>& work,
                       std::string& output, const ChildLimits& limits = {});

// Length-prefixed fields for the child's output.
void PutNumber(std::string& out, unsigned long long value);
void PutText(std::string& out, const std::string& text);

// Reads them back; every getter returns false past the end or on a field
// that does not fit.
class FieldReader {
 public:
  explicit FieldReader(const std::string& data) : data_(data) {}
  bool Number(unsigned long long& value);
  bool Text(std::string& text);

 private:
  const std::string& data_;
  size_t pos_ = 0;
};

}  // namespace tavlen
