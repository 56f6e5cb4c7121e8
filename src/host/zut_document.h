#pragma once
// Saving a document as a .zut file and opening one: what the host window's
// File > Save, Save As and Open call. The format is described in
// docs/zut-format.md.
//
// Save writes through the output writer: a temporary file beside the
// target, renamed over it only once it is whole, so a failed save leaves
// the previous file as it was. Open reads the whole file within bounds and
// refuses a damaged file, one of a newer format version or one beyond a
// bound; then the host is left as it was.

#include <memory>
#include <string>

#include "host/embedded_host.h"

namespace tavlen::host {

struct ZutSaving {
  std::string error;  // names the file and the reason; empty when saved
  explicit operator bool() const { return error.empty(); }
};

ZutSaving SaveZutDocument(const EmbeddedDocument& document, const std::string& path);

struct ZutOpening {
  std::shared_ptr<EmbeddedDocument> document;  // null when refused
  std::string error;                           // names the file and the reason
  explicit operator bool() const { return document != nullptr; }
};

// Opens the file as a new document of `host` and makes it the active one.
ZutOpening OpenZutDocument(EmbeddedHost& host, const std::string& path);

}  // namespace tavlen::host
