// Time of reading a staff list into the chart's tree (the file read,
// decoded, split into rows, and the tree loaded and sorted) on four shapes
// of organisation, 1,000 and 32,767 people, rows in shuffled order.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cli/data_tree.h"
#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "hostif/message_log.h"

namespace {

enum Shape { kRealistic, kFlat, kDeep, kBalanced };
// Indexed by the value of Shape, so both lists must keep the same order.
const char* const kShapeNames[] = {"realistic", "flat", "deep", "balanced"};

// The manager of each person (-1 for the head), people numbered breadth
// first so that managers come before their reports.
std::vector<int> Managers(Shape shape, int people, std::mt19937& random) {
  std::vector<int> parent{-1};
  if (shape == kRealistic) {
    std::uniform_int_distribution<int> span(2, 9);
    std::bernoulli_distribution manages(0.45);
    for (size_t next = 0; static_cast<int>(parent.size()) < people; ++next) {
      // The head and the last person so far always manage, whatever the draw; otherwise a run of
      // people without reports could use up the queue before the list is full. With a head and two
      // reports, person 1 may be passed over, but person 2 may not.
      if (next != 0 && next + 1 < parent.size() && !manages(random)) continue;
      // The size is tested again here so that the last team is cut short and the count comes out
      // exact.
      for (int k = span(random); k > 0 && static_cast<int>(parent.size()) < people; --k)
        parent.push_back(static_cast<int>(next));
    }
    return parent;
  }
  for (int i = 1; i < people; ++i) {
    if (shape == kFlat) parent.push_back(0);
    if (shape == kDeep) parent.push_back(i <= 4 ? 0 : i - 4);  // four long chains
    // Persons 1 to 4 report to 0, 5 to 8 to 1, and so on.
    if (shape == kBalanced) parent.push_back((i - 1) / 4);
  }
  return parent;
}

std::string Folder() {
  static const std::string folder = [] {
    std::string pattern = "/tmp/tavlen-load-bench-XXXXXX";
    return std::string(::mkdtemp(pattern.data()));
  }();
  return folder;
}

// Writes the staff list and returns its path.
std::string StaffList(Shape shape, int people) {
  // A fixed seed for each shape and size gives the same list on every run. The one generator also
  // serves the tree and both shuffles, so an added or moved draw changes the file.
  std::mt19937 random(20261222u + static_cast<unsigned>(shape) * 7919u +
                      static_cast<unsigned>(people));
  const std::vector<int> parent = Managers(shape, people, random);
  std::vector<bool> manages(parent.size(), false);
  for (int p : parent)
    if (p >= 0) manages[static_cast<size_t>(p)] = true;
  std::vector<int> names(parent.size());
  for (size_t i = 0; i < names.size(); ++i) names[i] = static_cast<int>(i);
  // Person i is called by the number names[i], in the manager column too, so the links hold while
  // the names say nothing of the order of the tree.
  std::shuffle(names.begin(), names.end(), random);
  // The quoted comma makes a quarter of the rows need real CSV parsing rather than a plain split.
  const char* const departments[] = {"Finance", "\"Sales, EMEA\"", "Engineering", "Research"};
  std::vector<std::string> rows;
  char name[16], manager[16];
  for (size_t i = 0; i < parent.size(); ++i) {
    std::snprintf(name, sizeof name, "P%06d", names[i]);
    // Clears the manager of the row before; the head's field stays empty.
    manager[0] = '\0';
    if (parent[i] >= 0)
      std::snprintf(manager, sizeof manager, "P%06d", names[static_cast<size_t>(parent[i])]);
    const char* symbol = i == 0 ? "Executive.sym" : manages[i] ? "Manager.sym" : "Position.sym";
    rows.push_back(std::string(name) + "," + manager + "," + (manages[i] ? "Manager" : "Staff") +
                   "," + departments[i % 4] + ",555-" + std::to_string(1000 + i % 9000) + "," +
                   symbol + "\n");
  }
  std::shuffle(rows.begin(), rows.end(), random);
  const std::string path =
      Folder() + "/" + kShapeNames[shape] + "_" + std::to_string(people) + ".csv";
  std::ofstream out(path, std::ios::binary);
  out << "Name,Reports To,Position,Department,Telephone,Symbol\n";
  for (const std::string& row : rows) out << row;
  return path;
}

void BM_ReadDataTree(benchmark::State& state) {
  const Shape shape = static_cast<Shape>(state.range(0));
  const int people = static_cast<int>(state.range(1));
  const std::string path = StaffList(shape, people);
  for (auto _ : state) {
    tavlen::ChartOptions options;
    // Held by pointer so that it can be freed while the clock is stopped.
    auto tree = std::make_unique<tavlen::NodeTree>();
    tavlen::MessageLog log;
    const auto read = tavlen::cli::ReadDataTree(path, options, true, *tree, log);
    // The count also catches a list that was read without an error but came out with too few or
    // too many people.
    if (!read.ok || tree->Count() != people) state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(tree->Item(1).Key().data());
    // The command keeps its tree until it ends: freeing it is not timed.
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  // The inverted rate is seconds per person: 10 passes over 1,000 people in 5 ms give 0.5
  // microseconds, shown as 500n.
  state.counters["ns_per_person"] =
      benchmark::Counter(static_cast<double>(people) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(kShapeNames[shape]);
}

BENCHMARK(BM_ReadDataTree)
    ->ArgsProduct({{kRealistic, kFlat, kDeep, kBalanced}, {1000, 32767}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
