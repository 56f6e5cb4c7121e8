#pragma once
// Packs a document into the bytes of a .zut file (zut_format.h).

#include <string>

#include "host/embedded_host.h"

namespace tavlen::host::zut {

struct Packing {
  std::string bytes;
  std::string error;  // why the document cannot be packed; empty on success
  explicit operator bool() const { return error.empty(); }
};

Packing PackDocument(const EmbeddedDocument& document);

}  // namespace tavlen::host::zut
