#pragma once
// What keeps the library loaded: every live object (class factories
// included) and every server lock. DllCanUnloadNow answers from it.

#include <cstdint>

namespace tavlen::addin {

class LibraryUsage {
 public:
  static void ObjectMade();
  static void ObjectEnded();
  static void Lock();
  static void Unlock();
  // True while no object lives and no lock is held.
  static bool Unused();
};

}  // namespace tavlen::addin
