// Time and memory of BuildHierarchyMap on large trees of four shapes, with
// no page rule and with "new page after 3 levels"; the measure of the fitted
// sheet that decides a data file's default rule; and the pages of paper that
// the default rule draws a large chart on, also with the rows of the list
// shuffled, as real lists come.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "layout/fitted_sheet_measure.h"
#include "layout/hierarchy_map.h"

namespace {

using tavlen::ChartOptions;
using tavlen::Node;
using tavlen::NodeTree;
using tavlen::PageRule;

enum Shape { kRealistic, kFlat, kDeep, kBalanced };

// The manager of every person 2 to `count` of a tree of `shape`, by row
// number from 1; person 1 heads the tree.
std::vector<int> ParentsOf(Shape shape, int count) {
  std::vector<int> parent(static_cast<size_t>(count) + 1, 0);
  if (shape == kRealistic) {
    // Breadth first, every manager with 2 to 9 reports.
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> span(2, 9);
    int next = 2;
    for (int manager = 1; next <= count; ++manager) {
      for (int r = span(rng); r > 0 && next <= count; --r)
        parent[static_cast<size_t>(next++)] = manager;
    }
    return parent;
  }
  for (int i = 2; i <= count; ++i) {
    if (shape == kDeep) parent[static_cast<size_t>(i)] = i - 1;
    if (shape == kFlat) parent[static_cast<size_t>(i)] = 1;
    // Breadth first, every manager with 4 reports.
    if (shape == kBalanced) parent[static_cast<size_t>(i)] = (i + 2) / 4;
  }
  return parent;
}

void Build(NodeTree& tree, Shape shape, int count) {
  const std::vector<int> parent = ParentsOf(shape, count);
  tree.Clear();
  for (int i = 1; i <= count; ++i) tree.Add("k" + std::to_string(i), "Person " + std::to_string(i));
  // From the bottom up, so that each move takes the last top-level node.
  for (int i = count; i >= 2; --i)
    tree.SetParent(tree.Item(i), &tree.Item(parent[static_cast<size_t>(i)]));
}

// The same trees with the collection order, and so the nodes' order in
// memory, a random permutation of the tree's, as in a staff list whose
// rows follow no order of the tree.
void BuildShuffled(NodeTree& tree, Shape shape, int count) {
  const std::vector<int> parent = ParentsOf(shape, count);
  std::vector<int> rows(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) rows[static_cast<size_t>(i)] = i + 1;
  std::shuffle(rows.begin(), rows.end(), std::mt19937(7));
  tree.Clear();
  std::vector<Node*> person(static_cast<size_t>(count) + 1, nullptr);
  for (int i : rows)
    person[static_cast<size_t>(i)] =
        &tree.Add("k" + std::to_string(i), "Person " + std::to_string(i));
  // The moves of Build, in its order, in one go.
  std::vector<std::pair<Node*, Node*>> moves;
  for (int i = count; i >= 2; --i)
    moves.emplace_back(person[static_cast<size_t>(i)],
                       person[static_cast<size_t>(parent[static_cast<size_t>(i)])]);
  tree.SetParents(moves);
}

using Builder = void (*)(NodeTree&, Shape, int);

const char* ShapeName(Shape shape) {
  switch (shape) {
    case kRealistic:
      return "realistic";
    case kFlat:
      return "flat";
    case kDeep:
      return "deep";
    case kBalanced:
      return "balanced";
  }
  return "";
}

// Time per node (seconds, shown scaled).
void CountTimePerNode(benchmark::State& state, int count) {
  state.counters["ns_per_node"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

// Times BuildHierarchyMap under `options` on the tree that `build` makes of
// the state's shape (range 0) and size (range 1), and counts the time per
// node and the pages.
void TimeHierarchyMap(benchmark::State& state, const ChartOptions& options, Builder build) {
  const Shape shape = static_cast<Shape>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  NodeTree tree;
  build(tree, shape, count);
  tavlen::LayoutRun run;
  for (auto _ : state) {
    tavlen::BuildHierarchyMap(tree, options, run);
    benchmark::DoNotOptimize(tree.Item(count).Tag().data());
  }
  CountTimePerNode(state, count);
  state.counters["pages"] = run.iPageCount;
}

void BM_BuildHierarchyMap(benchmark::State& state) {
  ChartOptions options;
  options.pageRule = state.range(2) ? PageRule::NewPageAfterLevels : PageRule::IgnorePageSize;
  options.levels = 3;
  TimeHierarchyMap(state, options, Build);
  state.counters["peak_MB"] = PeakMegabytes();
  state.SetLabel(std::string(ShapeName(static_cast<Shape>(state.range(0)))) +
                 (state.range(2) ? ", new page after 3 levels" : ", no page rule"));
}

BENCHMARK(BM_BuildHierarchyMap)
    ->ArgsProduct({{kRealistic, kFlat, kDeep, kBalanced}, {1000, 10000, 32767}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Times the size of the one fitted sheet on the tree that `build` makes of
// the state's shape (range 0) and size (range 1).
void TimeFittedSheet(benchmark::State& state, Builder build) {
  const Shape shape = static_cast<Shape>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  ChartOptions options;
  options.pageRule = PageRule::AutoScale;
  NodeTree tree;
  build(tree, shape, count);
  double width = 0;
  for (auto _ : state) {
    const auto size = tavlen::MeasureFittedSheet(tree, options);
    width = size ? size->width : 0;
    benchmark::DoNotOptimize(width);
  }
  CountTimePerNode(state, count);
  state.counters["width_m"] = width;
}

// The size of the one fitted sheet, found without writing the Tags: what
// the default rule of a data file pays before it knows which rule it is.
void BM_MeasureFittedSheet(benchmark::State& state) {
  TimeFittedSheet(state, Build);
  state.SetLabel(ShapeName(static_cast<Shape>(state.range(0))));
}

BENCHMARK(BM_MeasureFittedSheet)
    ->ArgsProduct({{kRealistic, kFlat, kDeep, kBalanced}, {1000, 32767}})
    ->Unit(benchmark::kMillisecond);

// The same on trees whose rows are shuffled.
void BM_MeasureFittedSheetShuffled(benchmark::State& state) {
  TimeFittedSheet(state, BuildShuffled);
  state.SetLabel(std::string(ShapeName(static_cast<Shape>(state.range(0)))) + ", rows shuffled");
}

BENCHMARK(BM_MeasureFittedSheetShuffled)
    ->ArgsProduct({{kRealistic, kFlat, kDeep, kBalanced}, {32767}})
    ->Unit(benchmark::kMillisecond);

// Compact teams on A4 pages: the default rule for a large chart.
ChartOptions CompactPaperPages() {
  ChartOptions options;
  options.pageRule = PageRule::PaperPages;
  options.compact = true;
  return options;
}

// Compact teams on A4 pages, the Tags written: the layout of a large chart
// under the default rule.
void BM_PaperPages(benchmark::State& state) {
  TimeHierarchyMap(state, CompactPaperPages(), Build);
  state.SetLabel(ShapeName(static_cast<Shape>(state.range(0))));
}

BENCHMARK(BM_PaperPages)
    ->ArgsProduct({{kRealistic, kFlat, kDeep, kBalanced}, {1000, 32767}})
    ->Unit(benchmark::kMillisecond);

// The same on trees whose rows are shuffled.
void BM_PaperPagesShuffled(benchmark::State& state) {
  TimeHierarchyMap(state, CompactPaperPages(), BuildShuffled);
  state.SetLabel(std::string(ShapeName(static_cast<Shape>(state.range(0)))) + ", rows shuffled");
}

BENCHMARK(BM_PaperPagesShuffled)
    ->ArgsProduct({{kRealistic, kFlat, kDeep, kBalanced}, {32767}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
