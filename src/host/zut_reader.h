#pragma once
// Reads a .zut file (zut_format.h) into a document, within the format's
// bounds: a damaged file, one of a newer format version or one beyond a
// bound is refused with a message. A refused file may have filled part of
// the document, which the caller then drops.

#include <memory>
#include <string>

#include "host/embedded_host.h"

namespace tavlen::host::zut {

struct Unpacking {
  std::string error;  // what is wrong with the file, without its name
  explicit operator bool() const { return error.empty(); }
};

// Fills `document`, which has no sheets yet, from the file at `path`.
Unpacking UnpackDocument(const std::string& path, EmbeddedDocument& document);

}  // namespace tavlen::host::zut
