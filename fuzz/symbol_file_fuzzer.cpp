// The symbol-file reader on any text; a symbol it accepts is then measured
// the way placing and connecting measure it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "host/symbol_file.h"

namespace {

void Measure(const tavlen::host::SymbolElement& element, QPointF at) {
  QPointF nearest;
  if (element.kind == tavlen::host::ElementKind::Graphic) {
    (void)tavlen::host::DistanceToGraphic(element, at, nearest);
    (void)element.IsConnectPoint();
  }
  for (const auto& member : element.members) Measure(member, at);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavlen::fuzz::SilenceErrorReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tavlen::host::SymbolReadResult read = tavlen::host::ParseSymbolText(text);
  if (!read) return 0;
  const QPointF corner = read.symbol->bounds.topLeft();
  for (const auto& element : read.symbol->elements) {
    Measure(element, QPointF(0, 0));
    Measure(element, corner);
  }
  return 0;
}
