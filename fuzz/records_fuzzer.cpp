// The Key and Tag accessors on any text, as a damaged record would hold it;
// and on records built from the fuzzer's own values, which must read back
// as they were written.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "hierarchy/key_record.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/tag_record.h"

namespace {

void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "record round trip: %s\n", what);
  std::abort();
}

void ReadEveryItem(const std::string& tag) {
  (void)tavlen::GetFirstPageNodeLevel(tag);
  (void)tavlen::GetSecondPageNodeLevel(tag);
  (void)tavlen::GetSyblingNumber(tag);
  (void)tavlen::GetFirstPageNumber(tag);
  (void)tavlen::GetSecondPageNumber(tag);
  (void)tavlen::GetFirstPageNodePosition(tag);
  (void)tavlen::GetSecondPageNodePosition(tag);
  (void)tavlen::GetNodeFirstX(tag);
  (void)tavlen::GetNodeFirstY(tag);
  (void)tavlen::GetNodeSecondX(tag);
  (void)tavlen::GetNodeSecondY(tag);
}

// Fifteen significant digits are kept (and nothing of a value below them).
bool SameToPrinting(double written, double read) {
  return std::fabs(written - read) <= 1e-14 * std::fabs(written) + 1e-300;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavlen::fuzz::SilenceErrorReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string label1 = in.ConsumeRandomLengthString(256);
  const std::string label2 = in.ConsumeRandomLengthString(256);
  const std::string symbol = in.ConsumeRandomLengthString(256);
  const int16_t index = in.ConsumeIntegral<int16_t>();
  const int16_t position = in.ConsumeIntegral<int16_t>();
  const double any = in.ConsumeFloatingPoint<double>();
  // Lengths as a layout makes them: metres, far from the ends of double.
  const double x = in.ConsumeFloatingPointInRange<double>(-1e9, 1e9);
  const std::string raw = in.ConsumeRemainingBytesAsString();

  // A damaged Key and Tag: whatever they hold, each accessor gives a value
  // or reports and gives its default.
  tavlen::NodeTree tree;
  tavlen::Node& damaged = tree.Add(raw, "damaged");
  damaged.SetTag(raw);
  (void)tavlen::GetAttrib1(raw);
  (void)tavlen::GetAttrib2(raw);
  (void)tavlen::GetMasterShape(raw);
  (void)tavlen::GetSymbolIndex(damaged);
  ReadEveryItem(raw);
  tavlen::SetSymbolIndex(tree, damaged, index);
  tavlen::SetFirstPagePosition(damaged, position);
  tavlen::SetNodeFirstX(damaged, any);
  tavlen::AppendTagItem(damaged, "SecondPageNumber=", std::to_string(index));
  ReadEveryItem(damaged.Tag());
  Expect(tavlen::UnescapeKeyText(tavlen::EscapeKeyText(raw)) == raw, "escaped text");

  // A Key as tree loading writes it: labels and path come back unchanged.
  const std::string key = "7;" + tavlen::EscapeKeyText(label1) + "^" +
                          tavlen::EscapeKeyText(label2) + "^" + tavlen::EscapeKeyText(symbol);
  tavlen::NodeTree built;
  tavlen::Node& node = built.Add(key, "node");
  Expect(tavlen::GetAttrib1(node.Key()) == label1, "first label");
  Expect(tavlen::GetAttrib2(node.Key()) == label2, "second label");
  Expect(tavlen::GetMasterShape(node.Key()) == symbol, "symbol path");
  Expect(tavlen::GetSymbolIndex(node) == 1, "no symbol index");
  tavlen::SetSymbolIndex(built, node, index);
  Expect(tavlen::GetSymbolIndex(node) == index, "symbol index");
  Expect(tavlen::GetMasterShape(node.Key()) == symbol, "symbol path beside its index");

  // A Tag written by the layout passes' setters, in their order.
  tavlen::SetFirstPagePosition(node, position);
  tavlen::SetSecondPagePosition(node, index);
  tavlen::SetNodeFirstX(node, x);
  tavlen::SetNodeFirstY(node, -x);
  tavlen::SetNodeSecondX(node, x / 3);
  tavlen::SetNodeSecondY(node, x * 0.5);
  const std::string& tag = node.Tag();
  Expect(tavlen::GetFirstPageNodePosition(tag) == position, "first position");
  Expect(tavlen::GetSecondPageNodePosition(tag) == index, "second position");
  Expect(SameToPrinting(x, tavlen::GetNodeFirstX(tag)), "first x");
  Expect(SameToPrinting(-x, tavlen::GetNodeFirstY(tag)), "first y");
  Expect(SameToPrinting(x / 3, tavlen::GetNodeSecondX(tag)), "second x");
  Expect(SameToPrinting(x * 0.5, tavlen::GetNodeSecondY(tag)), "second y");
  return 0;
}
