#pragma once
// An embedded host with a new document and a symbol folder of its own, and
// the run fields of the drawing procedures wired to it.

#include <gtest/gtest.h>

#include "drawing/drawing_run.h"
#include "host/embedded_host.h"
#include "host/symbol_fixtures.h"
#include "support/temp_folder.h"
#include "localization/resource_strings.h"

namespace tavlen::test {

class DrawingFixture : public testing::Test {
 protected:
  void SetUp() override {
    if (!hResourceLibrary) LoadResourceLibrary(TAVLEN_TEST_TRANSLATIONS, "tests");
    document = host->NewDocument();
    run.objApp = host;
    run.koCommand1 = std::make_shared<host::EmbeddedCommandControl>(host);
    run.objSymbolPlacer = std::make_shared<PassThroughSymbolPlacer>();
  }

  // A sheet of the document, made current and the one being drawn.
  std::shared_ptr<host::EmbeddedSheet> Sheet(const std::string& name = "Sheet") {
    auto sheet = document->AddSheet(name);
    sheet->Activate();
    run.objSheet = sheet;
    return sheet;
  }

  TempFolder folder;
  std::shared_ptr<host::EmbeddedHost> host = host::EmbeddedHost::Create(folder.Path());
  std::shared_ptr<host::EmbeddedDocument> document;
  DrawingRun run;
};

}  // namespace tavlen::test
