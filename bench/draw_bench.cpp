// Lays out and draws a generated organisation of N people (span of control
// 2 to 9) on the embedded host and writes it to a file, timing each stage.
// Usage: draw_bench N OUT.{svg,pdf,png,zut} [LEVELS | pages] [chains]
// (LEVELS: a new page after that many levels; pages: compact A4 pages,
// what a chart too wide for one sheet gets; without either one sheet is
// fitted to the drawing; chains: four long chains under the head instead
// of spans of 2 to 9)
// Prints: people, format, layout ms, draw ms, export ms, total ms, peak MB;
// for .zut "export" is saving the document, and an eighth value follows:
// the ms to open the saved file on a new host.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "generated_organisation.h"

#include "cli/chart_output.h"
#include "host/embedded_host.h"
#include "host/sheet_export.h"
#include "host/zut_document.h"
#include "hostif/message_service.h"
#include "layout/hierarchy_map.h"
#include "localization/resource_strings.h"
#include "platform/runtime_paths.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  const bool chains = argc > 3 && std::string(argv[argc - 1]) == "chains";
  if (chains) --argc;
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: draw_bench N OUT.{svg,pdf,png,zut} [LEVELS | pages] [chains]\n");
    return 2;
  }
  tavlen::LoadResourceLibrary(tavlen::TranslationsFolder(), "zutTavlen.clsAddIn:Initialize");
  const int people = std::stoi(argv[1]);
  const std::string out = argv[2];
  tavlen::NodeTree tree;
  tavlen::bench::GenerateTree(tree, people,
                              chains ? tavlen::bench::Shape::Chains : tavlen::bench::Shape::Spans);
  tavlen::ChartOptions options;
  options.pageRule = tavlen::PageRule::AutoScale;
  if (argc == 4 && std::string(argv[3]) == "pages") {
    options.pageRule = tavlen::PageRule::PaperPages;
    options.compact = true;
  } else if (argc == 4) {
    options.pageRule = tavlen::PageRule::NewPageAfterLevels;
    options.levels = std::stoi(argv[3]);
  }
  tavlen::LayoutRun layout;
  tavlen::RecordingMessageService messages;

  auto t0 = Clock::now();
  tavlen::BuildHierarchyMap(tree, options, layout);
  auto t1 = Clock::now();
  tavlen::cli::DrawnChart chart = tavlen::cli::DrawChart(tree, options, layout, messages);
  auto t2 = Clock::now();
  if (!chart.complete) {
    std::fprintf(stderr, "draw_bench: the chart was not drawn: %s\n", chart.placementError.c_str());
    return 1;
  }
  const bool document = out.size() > 4 && out.substr(out.size() - 4) == ".zut";
  std::string error;
  if (document) {
    error = tavlen::host::SaveZutDocument(*chart.document, out).error;
  } else {
    error = tavlen::host::ExportSheets(chart.document->SheetList(), out).error;
  }
  auto t3 = Clock::now();
  if (!error.empty()) {
    std::fprintf(stderr, "draw_bench: %s\n", error.c_str());
    return 1;
  }
  double openMs = 0;
  if (document) {
    auto other = tavlen::host::EmbeddedHost::Create("");
    auto t4 = Clock::now();
    tavlen::host::ZutOpening opened = tavlen::host::OpenZutDocument(*other, out);
    openMs = Ms(t4, Clock::now());
    if (!opened) {
      std::fprintf(stderr, "draw_bench: %s\n", opened.error.c_str());
      return 1;
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%d %s %.1f %.1f %.1f %.1f %.1f", people, out.substr(out.rfind('.') + 1).c_str(),
              Ms(t0, t1), Ms(t1, t2), Ms(t2, t3), Ms(t0, t3), usage.ru_maxrss / 1024.0);
  if (document) std::printf(" %.1f", openMs);
  std::printf("\n");
  tavlen::FreeResourceLibrary();
  return 0;
}
