// Time of `tavlen chart` on small files that ask for unbounded work: a
// workbook whose one shared string of 1 MiB fills 256 cells, a text file of
// labels a megabyte long, and a 5.6 KB .xls whose sheet claims 16,776,961
// rows. Each must be charted or refused within a second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "xlsx_builder.h"

namespace {

std::string Folder() {
  // The static initialiser runs once, so every input and output of the process shares one folder.
  // mkdtemp overwrites the X's in the buffer it is given, so the pattern has to be a writable
  // string.
  static const std::string folder = [] {
    std::string pattern = "/tmp/tavlen-hostile-XXXXXX";
    return std::string(::mkdtemp(pattern.data()));
  }();
  return folder;
}

std::string SharedStringWorkbook() {
  const std::string path = Folder() + "/shared.xlsx";
  const std::string big(size_t{1} << 20, 'x');
  std::vector<std::vector<std::string>> rows = {{"Name", "Reports To", "Department"}};
  for (int i = 1; i <= 256; ++i) rows.push_back({"P" + std::to_string(i), i == 1 ? "" : "P1", big});
  tavlen::testing::WriteZip(path, tavlen::testing::XlsxParts({{"Employee Database", rows}}));
  return path;
}

std::string LongLabelList() {
  const std::string path = Folder() + "/long.csv";
  std::string words;
  while (words.size() < 1000000) words += "word ";
  std::ofstream out(path, std::ios::binary);
  out << "Name,Reports To,Department\nP0,,Board\n";
  // Each label is "word " 200,000 times, exactly 1,000,000 bytes, so the sixteen rows make a file
  // of about 16 MB.
  for (int i = 1; i <= 16; ++i) out << "P" << i << ",P0," << words << "\n";
  return path;
}

std::string DamagedWorkbook() {
  std::ifstream in(TAVLEN_BENCH_FIXTURES "/staff.xls", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // The lengths are spelled out because the patterns hold zero bytes, at which a plain literal
  // would end. The next search starts from this match; if there is none, it fails too and the copy
  // stays unpatched.
  const size_t bof = bytes.find(std::string("\x09\x08\x10\x00\x00\x06\x10\x00", 8));
  const size_t dimensions = bytes.find(std::string("\x00\x02\x0e\x00", 4), bof);
  // These are the middle bytes of a little-endian row number at offset 8: with 01 below them and
  // 00 above, it reads 0x00FFFF01, which is 16,776,961.
  if (dimensions != std::string::npos) bytes[dimensions + 9] = bytes[dimensions + 10] = '\xFF';
  const std::string path = Folder() + "/damaged.xls";
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

void Chart(benchmark::State& state, const std::string& file) {
  const std::string out = Folder() + "/out.svg";
  for (auto _ : state) {
    // The result is not checked, so a refusal is timed just like a drawn chart.
    benchmark::DoNotOptimize(tavlen::cli::Chart({file, "-o", out, "--force"}));
  }
}

void BM_SharedStringInEveryCell(benchmark::State& state) {
  // Built before the timed loop, so making the file is not measured.
  static const std::string file = SharedStringWorkbook();
  Chart(state, file);
}
void BM_MegabyteLabels(benchmark::State& state) {
  static const std::string file = LongLabelList();
  Chart(state, file);
}
void BM_SheetClaimingMillionsOfRows(benchmark::State& state) {
  static const std::string file = DamagedWorkbook();
  Chart(state, file);
}

BENCHMARK(BM_SharedStringInEveryCell)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MegabyteLabels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SheetClaimingMillionsOfRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
