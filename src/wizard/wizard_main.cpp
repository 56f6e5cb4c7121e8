// tavlen-wizard -o OUT.{pdf,svg,png,zut}: the wizard on a new embedded document;
// what Finish draws is exported to OUT. `tavlen wizard` starts this program.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "cli/chart_output.h"
#include "host/display_check.h"
#include "host/embedded_host.h"
#include "hostif/error_reporter.h"
#include "localization/resource_strings.h"
#include "platform/runtime_paths.h"
#include "wizard/frm_wizard.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitNothingWritten = 1;
constexpr int kExitUsage = 2;

// Returns the exit code so that callers can report and leave in one statement.
int Usage(const std::string& problem) {
  std::fprintf(stderr,
               "tavlen wizard: %s\nusage: tavlen wizard -o OUT.{pdf,svg,png,zut} [--force]\n",
               problem.c_str());
  return kExitUsage;
}

// Why a window cannot be shown although a platform is chosen, or "".
std::string WindowlessPlatform() {
  // An unset variable leaves the choice to Qt and is no reason to refuse.
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!platform) return "";
  const std::string name = platform;
  if (name == "offscreen" || name == "minimal")
    return "QT_QPA_PLATFORM=" + name + " shows no window";
  return "";
}

}  // namespace

// Checks everything that can be checked without a window first, so a bad command line or display
// ends with a message before any dialog appears.
int main(int argc, char** argv) {
  std::string output;
  bool replacePageFiles = false;
  for (int i = 1; i < argc; ++i) {
    // An -o at the very end has no value, fails this test and is reported as an unknown argument.
    // If -o is repeated, the last one counts.
    if ((!std::strcmp(argv[i], "-o") || !std::strcmp(argv[i], "--output")) && i + 1 < argc)
      output = argv[++i];
    else if (!std::strcmp(argv[i], "--force"))
      replacePageFiles = true;
    else
      return Usage(std::string("unknown argument \"") + argv[i] + "\"");
  }
  // The output is checked before the wizard runs, so the user does not go through all the steps
  // for a name that cannot be used.
  if (std::string problem = tavlen::cli::ChartOutputProblem(output, "wizard"); !problem.empty())
    return Usage(problem);
  if (std::string why = WindowlessPlatform(); !why.empty()) {
    std::fprintf(stderr, "tavlen wizard: %s\n", why.c_str());
    return kExitUsage;
  }
  // Comes before QApplication, whose constructor aborts the process when it cannot start a
  // platform.
  if (!tavlen::host::PrepareDisplay("tavlen wizard")) return kExitUsage;

  tavlen::UseShippedDesktopData();
  QApplication application(argc, argv);
  tavlen::host::DisplayReached();
  tavlen::LoadResourceLibrary(tavlen::TranslationsFolder(), "zutTavlen.clsAddIn:Initialize");
  // A reported failure is shown as the host shows it: a box with an
  // exclamation icon and an OK button.
  tavlen::ErrorReporter::Instance().SetSink([](const tavlen::ErrorReport& report) {
    // Written before the box opens, because the box blocks until it is answered.
    std::fprintf(stderr, "tavlen: %s: %s\n", report.procedureSource.c_str(),
                 report.description.c_str());
    QMessageBox::warning(nullptr, QString::fromStdString(report.procedureSource),
                         QString::fromStdString(report.description));
  });

  auto host = tavlen::host::EmbeddedHost::Create(tavlen::HostSymbolFolder());
  auto document = host->NewDocument();
  auto command = std::make_shared<tavlen::host::EmbeddedBasicCommand>(host);
  int status = kExitOk;
  tavlen::PageOutline outline;  // the bookmarks and links of pages of paper
  {
    // The block destroys the wizard and its window before the export starts.
    tavlen::wizard::frmWizard wizard;
    wizard.koCommand1().SetCommand(command);
    // Returns only when the wizard's window is hidden again.
    command->RaiseActivate();
    command->RaiseTerminate();
    // Copied out while the wizard still exists, since Outline() refers to its state; Terminate
    // leaves the outline in place.
    outline = wizard.Outline();
  }
  // Tested before the sheets, so a cancelled run exports nothing whatever the document holds.
  if (host->Cancelled()) {
    std::fprintf(stderr, "tavlen wizard: cancelled; nothing written\n");
    status = kExitNothingWritten;
  } else if (document->SheetList().empty()) {
    std::fprintf(stderr, "tavlen wizard: no chart was drawn; nothing written\n");
  } else {
    tavlen::cli::DrawnChart chart;
    chart.host = host;
    chart.document = document;
    chart.complete = true;
    chart.outline = std::move(outline);
    // From here the exit code is the export's own result.
    status = tavlen::cli::ExportChart(chart, output, replacePageFiles);
  }
  tavlen::FreeResourceLibrary();
  return status;
}
