#pragma once
// The `tavlen` program ends as soon as its command is done. What the command
// built (the tree of tens of thousands of people, the drawn document) is
// left to the system, which takes a process's memory back at once, instead
// of being freed object by object just before. Builds that look for leaks,
// and commands run inside another program (the tests), free everything as
// usual.

#include <memory>
#include <utility>

namespace tavlen::cli {

// Called by the program's main before the command runs.
void EndWithoutTeardown();
bool EndsWithoutTeardown();

// An object made on the heap and left standing until the process ends,
// when it ends without teardown; otherwise freed when this goes.
template <class T>
class KeptUntilExit {
 public:
  template <class... Args>
  explicit KeptUntilExit(Args&&... args)
      : object_(std::make_unique<T>(std::forward<Args>(args)...)) {}
  KeptUntilExit(const KeptUntilExit&) = delete;
  KeptUntilExit& operator=(const KeptUntilExit&) = delete;
  ~KeptUntilExit() {
    if (EndsWithoutTeardown()) static_cast<void>(object_.release());
  }

  T& operator*() const { return *object_; }
  T* operator->() const { return object_.get(); }

 private:
  std::unique_ptr<T> object_;
};

// Flushes the standard streams and ends the process with `status` at once,
// when it ends without teardown; otherwise returns.
void ExitWithoutTeardown(int status);

}  // namespace tavlen::cli
