// The data file goes away while the wizard is open: the record set read on
// the data-source step holds the whole table, so the later steps and Finish
// still chart it, and nobody is told of a file they no longer need.
#include <gtest/gtest.h>

#include <unistd.h>

#include "hostif/error_reporter.h"
#include "support/temp_folder.h"
#include "wizard_fixture.h"

namespace tavlen::test {
namespace {

TEST(VanishedDataFile, BetweenTheDataSourceStepAndFinishTheChartIsStillDrawn) {
  TempFolder folder;
  const std::string file = folder.Write(
      "staff.csv", "Name,Reports To,Department\nAnn,,Board\nBob,Ann,Sales\nCy,Ann,IT\n");
  ScopedErrorCapture errors;
  WizardRun run;
  run.Start();
  run.ToTopLevel(file);  // the table is read here
  ASSERT_EQ(::unlink(file.c_str()), 0);
  run.Next();
  run.Next();
  run.Next();
  ASSERT_EQ(run.wizard->CurrentStep(), 8);
  run.Finish();
  EXPECT_TRUE(errors.reports.empty());
  EXPECT_TRUE(run.messages.shown.empty());
  ASSERT_EQ(run.document->SheetList().size(), 1u);
  EXPECT_EQ(run.document->SheetList()[0]->Symbols().size(), 3u);
  EXPECT_TRUE(run.command->Ended());
}

}  // namespace
}  // namespace tavlen::test
