// How well pages of paper are filled: for organisations of the shape of real
// ones (every manager 2 to 9 people, most people without reports, 6 to 10
// levels), the page count beside its lower bound (the boxes' area over the
// paper's), the share of each page the boxes cover, and the layout's time.
// With --subteams, one manager over teams of 2 instead: the cost of cutting
// thousands of sub-teams from one team.
//   paper_pages_bench [--subteams] [PEOPLE...]     (default 300 3000 30000)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "layout/paper_layout.h"

namespace {

using tavlen::Node;
using tavlen::NodeTree;

// The shipped boxes: 46 by 20 millimetres, a manager's 22.
constexpr double kBoxWidth = 0.046;
constexpr double kStaffHeight = 0.020;
constexpr double kManagerHeight = 0.022;

// Breadth first from the head: a person manages with a probability that
// lets the organisation reach its size in a depth of 6 to 10 levels, and a
// manager has 2 to 9 people.
void Grow(NodeTree& tree, int people, uint32_t seed) {
  std::mt19937 random(seed);
  const int depth = 6 + static_cast<int>(random() % 5);
  const double manages = std::min(1.0, std::pow(std::max(people, 2), 1.0 / depth) / 5.5);
  std::uniform_real_distribution<double> chance(0, 1);
  std::vector<Node*> open{&tree.Add("1;P1^Team^Box.sym", "P1")};
  for (size_t next = 0; tree.Count() < people && next < open.size(); ++next) {
    if (next > 0 && next + 1 < open.size() && chance(random) >= manages) continue;
    for (int r = 2 + static_cast<int>(random() % 8); r > 0 && tree.Count() < people; --r) {
      const std::string name = "P" + std::to_string(tree.Count() + 1);
      Node& n = tree.Add(std::to_string(tree.Count() + 1) + ";" + name + "^Team^Box.sym", name);
      tree.SetParent(n, open[next]);
      open.push_back(&n);
    }
  }
}

// One manager over teams of a manager and one report.
void GrowSubteams(NodeTree& tree, int people) {
  auto add = [&](Node& parent) -> Node& {
    const std::string name = "P" + std::to_string(tree.Count() + 1);
    Node& n = tree.Add(std::to_string(tree.Count() + 1) + ";" + name + "^Team^Box.sym", name);
    tree.SetParent(n, &parent);
    return n;
  };
  Node& top = tree.Add("1;P1^Team^Box.sym", "P1");
  while (tree.Count() + 2 <= people) add(add(top));
}

double BoxArea(const Node& node) {
  return kBoxWidth * (node.ChildCount() ? kManagerHeight : kStaffHeight);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  bool subteams = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--subteams")
      subteams = true;
    else
      sizes.push_back(std::atoi(argv[i]));
  }
  if (sizes.empty()) sizes = {300, 3000, 30000};
  tavlen::ChartOptions options;
  options.pageRule = tavlen::PageRule::PaperPages;
  options.compact = true;
  const tavlen::PaperSize paper = tavlen::PaperSizeOf(options.paper, options.landscape);
  const double pageArea = paper.width * paper.height;
  std::printf("A4 landscape, compact teams\n%8s %6s %7s %6s %9s %11s %11s %10s\n", "people",
              "pages", "bound", "ratio", "fill min", "fill p10", "fill median", "layout ms");
  for (int people : sizes) {
    NodeTree tree;
    if (subteams)
      GrowSubteams(tree, people);
    else
      Grow(tree, people, 11);
    const auto start = std::chrono::steady_clock::now();
    const tavlen::PaperLayout layout = tavlen::LayOutPaperPages(tree, options, true);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Every box on its first page, every page head again on its own.
    std::vector<double> covered(layout.pages.size(), 0);
    double total = 0;
    for (const Node& node : tree) {
      const tavlen::PaperNode& p = layout.Of(node);
      total += BoxArea(node);
      if (p.page) covered[static_cast<size_t>(p.page - 1)] += BoxArea(node);
      if (p.ownPage && p.ownPage != p.page)
        covered[static_cast<size_t>(p.ownPage - 1)] += BoxArea(node);
    }
    for (double& c : covered) c /= pageArea;
    std::sort(covered.begin(), covered.end());
    const double bound = total / pageArea;
    std::printf("%8d %6zu %7.1f %6.2f %9.2f %11.2f %11.2f %10.1f\n", people, covered.size(), bound,
                static_cast<double>(covered.size()) / bound, covered.front(),
                covered[covered.size() / 10], covered[covered.size() / 2], ms);
  }
  return 0;
}
