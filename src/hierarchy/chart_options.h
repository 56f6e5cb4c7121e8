#pragma once
// Every choice of one chart run, as the wizard's controls or the CLI's
// flags give it. The engine reads these, never the controls.

#include <string>
#include <vector>

namespace tavlen {

// Exactly one page rule holds: `optAutoScale`, `optNewPageAfterXLevels`,
// `optOnlyXLevels` or `optIgnorePageSize`.
enum class PageRule { AutoScale, NewPageAfterLevels, OnlyLevels, IgnorePageSize };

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

  bool NewPageAfterLevels() const { return pageRule == PageRule::NewPageAfterLevels; }
  bool OnlyLevels() const { return pageRule == PageRule::OnlyLevels; }
  bool AutoScale() const { return pageRule == PageRule::AutoScale; }
};

}  // namespace tavlen
