#pragma once
// A path as the user types it into the wizard.

#include <string>

namespace tavlen::wizard {

// "~/x" becomes "$HOME/x", as the examples beside the path boxes show it;
// every other path stays as typed.
std::string ExpandHome(const std::string& typed);

}  // namespace tavlen::wizard
