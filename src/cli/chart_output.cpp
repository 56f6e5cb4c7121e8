#include "cli/chart_output.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>

#include "cli/options.h"
#include "cli/process_end.h"
#include "cli/progress.h"
#include "drawing/chart_builder.h"
#include "hierarchy/load_report.h"
#include "host/embedded_host.h"
#include "host/gui_application.h"
#include "host/sheet_export.h"
#include "host/sheet_renderer.h"
#include "host/svg_writer.h"
#include "host/zut_document.h"
#include "hostif/trap.h"
#include "layout/hierarchy_map.h"
#include "layout/paper_layout.h"
#include "platform/output_writer.h"
#include "platform/runtime_paths.h"
#include "platform/standard_output.h"

namespace tavlen::cli {

namespace {
// A new embedded host with one empty document, and the run that draws on it.
DrawingRun StartChart(DrawnChart& chart) {
  chart.host = host::EmbeddedHost::Create(HostSymbolFolder());
  chart.document = chart.host->NewDocument();
  DrawingRun run;
  run.objApp = chart.host;
  run.koCommand1 = std::make_shared<host::EmbeddedCommandControl>(chart.host);
  return run;
}

// Keeps what the run learnt that the export and the messages need.
void FinishChart(DrawnChart& chart, DrawingRun& run) {
  chart.outline = std::move(run.outline);
  if (auto sheet = std::dynamic_pointer_cast<host::EmbeddedSheet>(run.objSheet))
    chart.placementError = sheet->LastPlacementError();
}
}  // namespace

DrawnChart DrawChart(NodeTree& tree, const ChartOptions& options, LayoutRun& layout,
                     MessageService& messages) {
  DrawnChart chart;
  DrawingRun run = StartChart(chart);
  chart.complete = BuildOrgChart(tree, options, layout, run, messages);
  FinishChart(chart, run);
  return chart;
}

namespace {
// Told of each chart once its layout is known, just before it is drawn.
using BeforeDrawing = std::function<void(const LayoutRun& layout, DrawingRun& run)>;

DrawnChart DrawChartsThen(const std::vector<NodeTree*>& trees, const ChartOptions& options,
                          MessageService& messages, const LayoutRun* firstLayout,
                          const BeforeDrawing& beforeDrawing) {
  DrawnChart chart;
  DrawingRun run = StartChart(chart);
  chart.complete = true;
  for (NodeTree* tree : trees) {
    LayoutRun layout;
    if (tree == trees.front() && firstLayout)
      layout = *firstLayout;
    else
      BuildHierarchyMap(*tree, options, layout);
    run.vChartBaseName.clear();  // each chart its own sheet names
    const int sheetsBefore = static_cast<int>(chart.document->SheetList().size());
    const size_t pagesBefore = run.outline.pages.size(), linksBefore = run.outline.links.size();
    if (beforeDrawing) beforeDrawing(layout, run);
    const bool drawn = BuildOrgChart(*tree, options, layout, run, messages);
    // The builder numbers the pages and entries of each chart from 1; in
    // the document they follow those of the charts before.
    for (size_t i = pagesBefore; i < run.outline.pages.size(); ++i) {
      PageOutline::Page& entry = run.outline.pages[i];
      if (entry.parent > 0) entry.parent += static_cast<int>(pagesBefore);
      if (entry.sheet > 0) entry.sheet += sheetsBefore;
    }
    for (size_t i = linksBefore; i < run.outline.links.size(); ++i) {
      run.outline.links[i].page += sheetsBefore;
      run.outline.links[i].target += sheetsBefore;
    }
    if (!drawn) {
      chart.complete = false;
      break;
    }
  }
  FinishChart(chart, run);
  return chart;
}
}  // namespace

DrawnChart DrawCharts(const std::vector<NodeTree*>& trees, const ChartOptions& options,
                      MessageService& messages, const LayoutRun* firstLayout) {
  return DrawChartsThen(trees, options, messages, firstLayout, {});
}

bool SavesDocument(const std::string& path) {
  if (path.size() <= 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".zut";
}

namespace {
int SaveDocument(const host::EmbeddedDocument& document, const std::string& path) {
  host::ZutSaving saved = host::SaveZutDocument(document, path);
  if (!saved) {
    std::fprintf(stderr, "tavlen: %s\n", saved.error.c_str());
    return 1;
  }
  std::fprintf(stderr, "tavlen: wrote %s\n", path.c_str());
  return 0;
}
}  // namespace

std::string ChartOutputProblem(const std::optional<std::string>& output,
                               const std::string& command) {
  if (!output || output->empty()) return command + " needs -o FILE.{svg,pdf,png,zut}";
  if (*output == "-") return "";
  if (host::FormatOf(*output) == host::ExportFormat::Unknown && !SavesDocument(*output))
    return *output + ": the output name must end in .svg, .pdf, .png or .zut";
  return "";
}

namespace {
// ExportChart; `ahead`, when given, holds page files made while the chart
// was drawn, which are taken when they are the pages of all its sheets.
int ExportDrawn(const DrawnChart& chart, const std::string& outPath, bool replacePageFiles,
                Progress* progress, host::PageFilesAhead* ahead) {
  const auto& sheets = chart.document->SheetList();
  // The stage line goes before anything else is said.
  auto said = [&] {
    if (progress) progress->Clear();
  };
  if (outPath == "-") {
    if (sheets.size() != 1) {
      said();
      std::fprintf(stderr,
                   "tavlen: the chart has %zu sheets and standard output takes one; name a file "
                   "with -o\n",
                   sheets.size());
      return 1;
    }
    host::EnsureGuiApplication();  // labels are measured with the installed fonts
    const std::string svg = host::SvgOfSheet(*sheets[0], host::PageArea(*sheets[0]));
    PrintOut(svg);  // the program ends with success only once it all arrived
    return 0;
  }
  if (SavesDocument(outPath)) {
    said();
    return SaveDocument(*chart.document, outPath);
  }
  std::optional<host::ExportResult> early;
  if (ahead) early = ahead->Finish(sheets);
  host::ExportResult written =
      early ? std::move(*early)
            : host::ExportSheets(sheets, outPath, {replacePageFiles, &chart.outline});
  said();
  if (!written) {
    std::fprintf(stderr, "tavlen: %s%s\n", written.error.c_str(),
                 written.problem == WriteProblem::Exists ? "; give --force to replace it" : "");
    return 1;
  }
  // The lines in one write: stderr takes every print on its own, and a
  // chart of thousands of pages has a line for each.
  std::string lines;
  lines.reserve(written.files.size() * (outPath.size() + 24));
  // Every file of one export is of the format the output's name asks for.
  const bool pdf = host::FormatOf(outPath) == host::ExportFormat::Pdf;
  for (const std::string& file : written.files) {
    lines.append("tavlen: wrote ").append(file);
    if (pdf)
      lines.append(" (")
          .append(std::to_string(sheets.size()))
          .append(sheets.size() == 1 ? " page)" : " pages)");
    lines.push_back('\n');
  }
  for (const std::string& warning : written.warnings)
    lines.append("tavlen: warning: ").append(warning).append("; try --pages, or --compact\n");
  std::fwrite(lines.data(), 1, lines.size(), stderr);
  return 0;
}
}  // namespace

int ExportChart(const DrawnChart& chart, const std::string& outPath, bool replacePageFiles,
                Progress* progress) {
  return ExportDrawn(chart, outPath, replacePageFiles, progress, nullptr);
}

namespace {
int ReportIncomplete(const DrawnChart& chart) {
  if (!chart.placementError.empty())
    std::fprintf(stderr, "tavlen: %s\n", chart.placementError.c_str());
  std::fprintf(stderr, "tavlen: the chart was not drawn completely; nothing written\n");
  return 1;
}
}  // namespace

int DrawAndExport(NodeTree& tree, const ChartOptions& options, LayoutRun& layout,
                  const std::string& outPath, bool replacePageFiles, MessageService& messages) {
  return Trap("zutTavlen.cli:DrawAndExport", 1, [&] {
    if (std::string problem = ChartOutputProblem(outPath, "export"); !problem.empty())
      return UsageError(problem);
    DrawnChart chart = DrawChart(tree, options, layout, messages);
    if (!chart.complete) return ReportIncomplete(chart);
    return ExportChart(chart, outPath, replacePageFiles);
  });
}

int DrawAndExport(const std::vector<NodeTree*>& trees, const ChartOptions& options,
                  const std::string& outPath, bool replacePageFiles, MessageService& messages,
                  Progress* progress, const LayoutRun* firstLayout) {
  return Trap("zutTavlen.cli:DrawAndExport", 1, [&] {
    long people = 0;
    for (const NodeTree* tree : trees) people += tree->Count();
    if (progress) progress->Stage("drawing " + CountText(people) + " boxes");
    // The page files of one chart are made while its later sheets are
    // still being drawn, from the page count its layout plans.
    std::optional<host::PageFilesAhead> ahead;
    auto planAhead = [&](const LayoutRun& layout, DrawingRun& run) {
      if (trees.size() != 1 || outPath == "-" || SavesDocument(outPath)) return;
      const size_t pages = layout.paper
                               ? layout.paper->pages.size()
                               : static_cast<size_t>(std::max<int16_t>(layout.iPageCount, 0));
      ahead.emplace(outPath, pages, host::ExportOptions{replacePageFiles, nullptr});
      if (!ahead->Started()) {
        ahead.reset();
        return;
      }
      run.sheetDrawn = [&ahead](const std::shared_ptr<HostSheet>& sheet) {
        ahead->SheetDrawn(std::dynamic_pointer_cast<host::EmbeddedSheet>(sheet));
      };
    };
    KeptUntilExit<DrawnChart> kept(
        DrawChartsThen(trees, options, messages, firstLayout, planAhead));
    const DrawnChart& chart = *kept;
    if (progress) progress->Clear();
    if (!chart.complete) return ReportIncomplete(chart);
    if (progress) progress->Stage("writing " + outPath);
    return ExportDrawn(chart, outPath, replacePageFiles, progress, ahead ? &*ahead : nullptr);
  });
}

}  // namespace tavlen::cli
