// The ".zut" reader on a container the fuzzer shapes (the file's bytes, or
// its parts packed into a fresh zip: fuzz_support.h). A document it opens
// must save, and the saved file must open again: nothing it accepts may be
// lost on the next save, nor changed by the next open.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz_support.h"
#include "host/embedded_host.h"
#include "host/zut_document.h"
#include "support/file_bytes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavlen::fuzz::SilenceErrorReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  tavlen::fuzz::ScratchFile file(".zut");
  if (!tavlen::fuzz::WriteContainer(file, input)) return 0;
  // A host without symbol files: a document opens from what it carries.
  auto host = tavlen::host::EmbeddedHost::Create(tavlen::fuzz::ScratchFolderPath() + "/none");
  const tavlen::host::ZutOpening opened = tavlen::host::OpenZutDocument(*host, file.Path());
  if (!opened) return 0;
  tavlen::fuzz::ScratchFile saved(".zut");
  const tavlen::host::ZutSaving saving =
      tavlen::host::SaveZutDocument(*opened.document, saved.Path());
  if (!saving) {
    std::fprintf(stderr, "an opened document does not save: %s\n", saving.error.c_str());
    std::abort();
  }
  auto again = tavlen::host::EmbeddedHost::Create(tavlen::fuzz::ScratchFolderPath() + "/none");
  const tavlen::host::ZutOpening reopened = tavlen::host::OpenZutDocument(*again, saved.Path());
  if (!reopened) {
    std::fprintf(stderr, "a saved document does not open: %s\n", reopened.error.c_str());
    std::abort();
  }
  // One document always packs to the same bytes: what the second save
  // writes differs from the first only if opening lost or changed something.
  tavlen::fuzz::ScratchFile resaved(".zut");
  if (!tavlen::host::SaveZutDocument(*reopened.document, resaved.Path()) ||
      tavlen::test::FileBytes(saved.Path()) != tavlen::test::FileBytes(resaved.Path())) {
    std::fprintf(stderr, "a document saved again is not the same\n");
    std::abort();
  }
  return 0;
}
