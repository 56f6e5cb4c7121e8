#pragma once
// Our modules: shared libraries of ours, libtavlen-NAME.so, each carrying a
// library that only some jobs need (PDF bookmarks, .xls workbooks, the
// desktop's file types), so that a run which does not do that job never
// loads it nor what it depends on. They lie in ModuleFolderOf() the program
// or library that opens them. A module exports one function,
// `tavlen_module_table`, that returns its table of functions; the program
// and its modules are built together, so the table's type is shared.

#include <string>

namespace tavlen {

// The table of module `name` ("xls" opens libtavlen-xls.so),
// opened on first use and kept for the rest of the process; nullptr when it
// cannot be opened, with `message` naming the module's file and why.
const void* LoadModuleTable(const std::string& name, std::string& message);

template <typename Table>
const Table* ModuleTable(const std::string& name, std::string& message) {
  return static_cast<const Table*>(LoadModuleTable(name, message));
}

}  // namespace tavlen

// Defines the entry of a module, returning `table`.
#define TAVLEN_MODULE_TABLE(table)                                                      \
  extern "C" __attribute__((visibility("default"))) const void* tavlen_module_table() { \
    return &(table);                                                                    \
  }
