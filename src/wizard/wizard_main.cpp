// tavlen-wizard -o OUT.{pdf,svg,png}: the wizard on a new embedded document;
// what Finish draws is exported to OUT. `tavlen wizard` starts this program.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/embedded_host.h"
#include "host/sheet_export.h"
#include "hostif/error_reporter.h"
#include "localization/resource_strings.h"
#include "platform/runtime_paths.h"
#include "wizard/frm_wizard.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitNothingWritten = 1;
constexpr int kExitUsage = 2;

int Usage(const std::string& problem) {
  std::fprintf(stderr, "tavlen wizard: %s\nusage: tavlen wizard -o OUT.{pdf,svg,png}\n",
               problem.c_str());
  return kExitUsage;
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Why no window can be shown here, or "" when one can.
std::string NoDisplay() {
  if (Set("QT_QPA_PLATFORM")) {
    const std::string platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == "offscreen" || platform == "minimal")
      return "QT_QPA_PLATFORM=" + platform + " shows no window";
    return "";
  }
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
    return "no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset)";
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  for (int i = 1; i < argc; ++i) {
    if ((!std::strcmp(argv[i], "-o") || !std::strcmp(argv[i], "--output")) && i + 1 < argc)
      output = argv[++i];
    else
      return Usage(std::string("unknown argument \"") + argv[i] + "\"");
  }
  if (output.empty()) return Usage("needs -o FILE.{svg,pdf,png}");
  if (tavlen::host::FormatOf(output) == tavlen::host::ExportFormat::Unknown)
    return Usage(output + ": the output name must end in .svg, .pdf or .png");
  if (std::string why = NoDisplay(); !why.empty()) {
    std::fprintf(stderr, "tavlen wizard: %s\n", why.c_str());
    return kExitUsage;
  }

  tavlen::UseShippedDesktopData();
  QApplication application(argc, argv);
  tavlen::LoadResourceLibrary(tavlen::TranslationsFolder(), "zutTavlen.clsAddIn:Initialize");
  // A reported failure is shown as the host shows it: a box with an
  // exclamation icon and an OK button.
  tavlen::ErrorReporter::Instance().SetSink([](const tavlen::ErrorReport& report) {
    std::fprintf(stderr, "tavlen: %s: %s\n", report.procedureSource.c_str(),
                 report.description.c_str());
    QMessageBox::warning(nullptr, QString::fromStdString(report.procedureSource),
                         QString::fromStdString(report.description));
  });

  auto host = tavlen::host::EmbeddedHost::Create(tavlen::HostSymbolFolder());
  auto document = host->NewDocument();
  auto command = std::make_shared<tavlen::host::EmbeddedBasicCommand>(host);
  int status = kExitOk;
  {
    tavlen::wizard::frmWizard wizard;
    wizard.koCommand1().SetCommand(command);
    command->RaiseActivate();
    command->RaiseTerminate();
  }
  if (host->Cancelled()) {
    std::fprintf(stderr, "tavlen wizard: cancelled; nothing written\n");
    status = kExitNothingWritten;
  } else if (document->SheetList().empty()) {
    std::fprintf(stderr, "tavlen wizard: no chart was drawn; nothing written\n");
  } else {
    const auto& sheets = document->SheetList();
    tavlen::host::ExportResult written = tavlen::host::ExportSheets(sheets, output);
    for (const std::string& file : written.files)
      std::fprintf(stderr, "tavlen wizard: wrote %s\n", file.c_str());
    if (!written) {
      std::fprintf(stderr, "tavlen wizard: %s\n", written.error.c_str());
      status = kExitNothingWritten;
    }
  }
  tavlen::FreeResourceLibrary();
  return status;
}
