#pragma once
// Where the add-in library lies, and the folders of what ships with it.

#include <string>

namespace tavlen::addin {

// The absolute path of the loaded library file (empty when it cannot be
// told).
std::string LibraryPath();

// The folder of the add-in's string tables: the shipped data of the tree
// or installation the host runs from.
std::string AddInResourceFolder();

}  // namespace tavlen::addin
