/*
 * Ties the .zut packer and unpacker to the disk and the host. Saving packs the whole document in
 * memory before the target is touched; opening fills a new document first and gives it to the host
 * only after a clean read.
 */
#include "host/zut_document.h"

#include "host/zut_reader.h"
#include "host/zut_writer.h"
#include "platform/output_writer.h"

namespace tavlen::host {

ZutSaving SaveZutDocument(const EmbeddedDocument& document, const std::string& path) {
  zut::Packing packed = zut::PackDocument(document);
  if (!packed) return {path + ": not saved: " + packed.error};
  WriteResult written = WriteWholeFile(path, packed.bytes);
  if (!written) return {written.message};
  return {};
}

ZutOpening OpenZutDocument(EmbeddedHost& host, const std::string& path) {
  auto document = host.MakeDocument();
  zut::Unpacking read = zut::UnpackDocument(path, *document);
  if (!read) return {nullptr, path + ": " + read.error};
  host.AddDocument(document);
  return {document, ""};
}

}  // namespace tavlen::host
