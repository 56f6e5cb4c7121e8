/*
 * Replaces a leading "~" with the HOME folder.
 */
#include "wizard/typed_path.h"

#include <cstdlib>

namespace tavlen::wizard {

std::string ExpandHome(const std::string& typed) {
  // "~name/x" does not match and stays as typed.
  if (typed != "~" && typed.rfind("~/", 0) != 0) return typed;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return typed;
  // With HOME "/home/u", "~/a" becomes "/home/u/a".
  return std::string(home) + typed.substr(1);
}

}  // namespace tavlen::wizard
