// Writing many files through one OutputSet, as a paged export does: N files
// of M bytes staged and committed together, into a new folder, over the
// files of the run before, and as they were. Pass --benchmark_min_time=... to taste; the
// folder lies under $TMPDIR (else /tmp), on the disk that exports go to.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/output_writer.h"

namespace {

namespace fs = std::filesystem;

fs::path NewFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tavlen-writer-bench.XXXXXX";
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

void Commit(const fs::path& folder, size_t files, const std::string& bytes,
            benchmark::State& state) {
  tavlen::OutputSet set;
  for (size_t i = 0; i < files; ++i) {
    const std::string name = (folder / ("page-" + std::to_string(i) + ".svg")).string();
    if (!set.Add(name, bytes)) state.SkipWithError("a file could not be staged");
  }
  if (!set.Commit()) state.SkipWithError("the set could not be committed");
}

// Files into an empty folder.
void BM_NewFiles(benchmark::State& state) {
  const auto files = static_cast<size_t>(state.range(0));
  const std::string bytes(static_cast<size_t>(state.range(1)), 'x');
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = NewFolder();
    state.ResumeTiming();
    Commit(folder, files, bytes, state);
    state.PauseTiming();
    fs::remove_all(folder);
    state.ResumeTiming();
  }
  state.counters["files/s"] =
      benchmark::Counter(static_cast<double>(files), benchmark::Counter::kIsIterationInvariantRate);
}

// The same files written again over those of the run before, with other
// content each time.
void BM_ReplacedFiles(benchmark::State& state) {
  const auto files = static_cast<size_t>(state.range(0));
  const std::string first(static_cast<size_t>(state.range(1)), 'x');
  const std::string second(first.size(), 'y');
  const fs::path folder = NewFolder();
  Commit(folder, files, first, state);
  bool again = false;
  for (auto _ : state) Commit(folder, files, (again = !again) ? second : first, state);
  fs::remove_all(folder);
  state.counters["files/s"] =
      benchmark::Counter(static_cast<double>(files), benchmark::Counter::kIsIterationInvariantRate);
}

// The same files written again as they were, as an export run twice writes
// them.
void BM_UnchangedFiles(benchmark::State& state) {
  const auto files = static_cast<size_t>(state.range(0));
  const std::string bytes(static_cast<size_t>(state.range(1)), 'x');
  const fs::path folder = NewFolder();
  Commit(folder, files, bytes, state);
  for (auto _ : state) Commit(folder, files, bytes, state);
  fs::remove_all(folder);
  state.counters["files/s"] =
      benchmark::Counter(static_cast<double>(files), benchmark::Counter::kIsIterationInvariantRate);
}

// One file, the 61 pages of a 1,000-person chart, and the 1,989 and 8,092
// pages of 32,767-person charts (realistic and deep shapes: about 8 KB and
// 2.4 KB a page).
#define WRITER_SIZES                  \
  ->Args({1, 8000})                   \
      ->Args({61, 8000})              \
      ->Args({1989, 8000})            \
      ->Args({8092, 2400})            \
      ->Unit(benchmark::kMillisecond) \
      ->UseRealTime()

BENCHMARK(BM_NewFiles) WRITER_SIZES;
BENCHMARK(BM_ReplacedFiles) WRITER_SIZES;
BENCHMARK(BM_UnchangedFiles) WRITER_SIZES;

}  // namespace

BENCHMARK_MAIN();
