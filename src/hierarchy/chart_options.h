#pragma once
// Every choice of one chart run, as the wizard's controls or the CLI's
// flags give it. The engine reads these, never the controls.

#include <string>
#include <vector>

namespace tavlen {

// Exactly one page rule holds: `optAutoScale`, `optNewPageAfterXLevels`,
// `optOnlyXLevels`, `optIgnorePageSize`, or pages of one paper size cut by
// team (PaperPages).
enum class PageRule { AutoScale, NewPageAfterLevels, OnlyLevels, IgnorePageSize, PaperPages };

// The paper of "pages of paper"; A4 landscape is the size of a new sheet.
enum class Paper { A4, A3, Letter, Legal };

struct ChartOptions {
  // `chkTopLevelManager` ticked: the whole organisation; cleared: the part
  // below `topManager` (the item picked in `lvwTopLevelManagers`).
  bool wholeOrganisation = true;
  std::string topManager;
  // With the whole organisation: chart every top-level tree, not only the
  // first one, each on its own sheets.
  bool allTrees = false;
  // Link a "Reports To" that names nobody exactly to the one name that has
  // the same letters once case, blanks and accents are ignored.
  bool looseManagerMatch = false;
  // `lstDataToDisplay`: at most two column names, the two label lines.
  std::vector<std::string> displayColumns{"Name", "Department"};
  PageRule pageRule = PageRule::AutoScale;
  // N of `cboNewPageAfterLevels` or `cboOnlyLevels`, 2 to 9.
  int levels = 2;
  // Pages of paper: the paper and its orientation.
  Paper paper = Paper::A4;
  bool landscape = true;
  // Childless reports stacked in columns under their manager.
  bool compact = false;
  // Pages cut by levels carry "continued on page", "from page" and "Page k
  // of n" texts, as pages of paper always do.
  bool pageLinks = false;

  bool NewPageAfterLevels() const { return pageRule == PageRule::NewPageAfterLevels; }
  bool OnlyLevels() const { return pageRule == PageRule::OnlyLevels; }
  bool AutoScale() const { return pageRule == PageRule::AutoScale; }
  bool PaperPages() const { return pageRule == PageRule::PaperPages; }
};

}  // namespace tavlen
