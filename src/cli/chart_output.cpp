#include "cli/chart_output.h"

#include <cctype>
#include <cstdio>

#include "cli/options.h"
#include "drawing/chart_builder.h"
#include "host/embedded_host.h"
#include "host/sheet_export.h"
#include "host/zut_document.h"
#include "hostif/trap.h"
#include "platform/runtime_paths.h"

namespace tavlen::cli {

DrawnChart DrawChart(NodeTree& tree, const ChartOptions& options, LayoutRun& layout,
                     MessageService& messages) {
  DrawnChart chart;
  chart.host = host::EmbeddedHost::Create(HostSymbolFolder());
  chart.document = chart.host->NewDocument();
  DrawingRun run;
  run.objApp = chart.host;
  run.koCommand1 = std::make_shared<host::EmbeddedCommandControl>(chart.host);
  chart.complete = BuildOrgChart(tree, options, layout, run, messages);
  chart.outline = std::move(run.outline);
  if (auto sheet = std::dynamic_pointer_cast<host::EmbeddedSheet>(run.objSheet))
    chart.placementError = sheet->LastPlacementError();
  return chart;
}

namespace {
// "OUT.zut" (any letter case) saves the host's document instead of exporting it.
bool SavesDocument(const std::string& path) {
  if (path.size() <= 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".zut";
}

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
  if (host::FormatOf(*output) == host::ExportFormat::Unknown && !SavesDocument(*output))
    return *output + ": the output name must end in .svg, .pdf, .png or .zut";
  return "";
}

int DrawAndExport(NodeTree& tree, const ChartOptions& options, LayoutRun& layout,
                  const std::string& outPath, bool replacePageFiles, MessageService& messages) {
  return Trap("zutTavlen.cli:DrawAndExport", 1, [&] {
    if (std::string problem = ChartOutputProblem(outPath, "export"); !problem.empty())
      return UsageError(problem);
    DrawnChart chart = DrawChart(tree, options, layout, messages);
    if (!chart.complete) {
      if (!chart.placementError.empty())
        std::fprintf(stderr, "tavlen: %s\n", chart.placementError.c_str());
      std::fprintf(stderr, "tavlen: the chart was not drawn completely; nothing written\n");
      return 1;
    }
    if (SavesDocument(outPath)) return SaveDocument(*chart.document, outPath);
    const auto& sheets = chart.document->SheetList();
    host::ExportResult written =
        host::ExportSheets(sheets, outPath, {replacePageFiles, &chart.outline});
    if (!written) {
      std::fprintf(stderr, "tavlen: %s%s\n", written.error.c_str(),
                   written.problem == WriteProblem::Exists ? "; give --force to replace it" : "");
      return 1;
    }
    for (const std::string& file : written.files) {
      if (host::FormatOf(file) == host::ExportFormat::Pdf)
        std::fprintf(stderr, "tavlen: wrote %s (%zu %s)\n", file.c_str(), sheets.size(),
                     sheets.size() == 1 ? "page" : "pages");
      else
        std::fprintf(stderr, "tavlen: wrote %s\n", file.c_str());
    }
    for (const std::string& warning : written.warnings)
      std::fprintf(stderr, "tavlen: warning: %s; try --pages, or --compact\n", warning.c_str());
    return 0;
  });
}

}  // namespace tavlen::cli
