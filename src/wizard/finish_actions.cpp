// Step 8's hierarchy, and what Finish does on steps 2, 3 and 8.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdlib>
#include <vector>

#include "datasource/data_source.h"
#include "datasource/text_file_template.h"
#include "drawing/chart_builder.h"
#include "hierarchy/sample_tree.h"
#include "hierarchy/tree_loading.h"
#include "hostif/trap.h"
#include "layout/hierarchy_map.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"
#include "platform/bounded_file.h"
#include "platform/output_writer.h"
#include "platform/runtime_paths.h"
#include "platform/symbol_location.h"
#include "wizard/typed_path.h"
#include "wizard/window_messages.h"
#include "wizard/wizard_state.h"

namespace tavlen::wizard {

namespace {

// Below this many boxes the chart is drawn before anyone could wonder.
constexpr int kProgressFrom = 500;
// With 500 boxes the bar moves five times, at 100, 200 and so on up to 500; repainting for each
// box would slow the drawing.
constexpr int kProgressStep = 100;
// Far more than a template of a header row needs.
constexpr size_t kMaxTemplateBytes = 16u << 20;

// The hourglass while it lives.
class BusyCursor {
 public:
  // Qt keeps override cursors on a stack, so each set needs its restore. The destructor does that
  // on every way out of the scope, an exception included.
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

std::string Text(long id) { return ResourceText(id); }

}  // namespace

// The log is emptied first, so that the messages shown belong to this load. The choice of no data
// source is tested before the record set, because one opened earlier may still be there. Each
// branch ends in ShowHierarchy, so the view follows the tree even when that was just cleared.
void frmWizard::State::LoadHierarchy() {
  treeLog.Clear();
  if (window->optNoDataSource->isChecked()) {
    LoadEmptyTree(tvwHierarchy, SampleSymbolFolder());
  } else if (rsDataSource) {
    const std::string found = FindDataFile(rsDataSourcePath).value_or(rsDataSourcePath);
    LoadTree(*rsDataSource, Options(),
             DataFileTreeSource(rsDataSourcePath, found, HostSymbolFolder()), tvwHierarchy,
             treeLog);
  } else {
    tvwHierarchy.Clear();
  }
  ShowHierarchy();
}

void frmWizard::State::ShowHierarchy() {
  Trap("zutTavlen.frmWizard:ShowHierarchy", [&] {
    QTreeWidget& view = *window->tvwHierarchy;
    view.clear();
    // Each node's item under its parent's, children in sibling order.
    QList<QTreeWidgetItem*> tops;
    // A stack of its own in place of recursion, so a deep tree cannot use up the thread's stack.
    // The order of popping does not show: under a node with children B and C, C is expanded first,
    // but both items were already attached in sibling order.
    std::vector<std::pair<const Node*, QTreeWidgetItem*>> pending;
    for (const Node* root : tvwHierarchy.Roots()) {
      auto* item = new QTreeWidgetItem({QString::fromStdString(root->Text())});
      tops.push_back(item);
      pending.emplace_back(root, item);
    }
    while (!pending.empty()) {
      auto [node, item] = pending.back();
      pending.pop_back();
      for (const Node* child : node->Children()) {
        auto* childItem = new QTreeWidgetItem(item, {QString::fromStdString(child->Text())});
        pending.emplace_back(child, childItem);
      }
    }
    view.addTopLevelItems(tops);
    if (!tvwHierarchy.Empty()) {
      // The top of the chart: the tree of the first node in collection order.
      const Node* top = tvwHierarchy.Item(1).Root();
      // The items were added in the order of Roots(), so an index there is also the row of the
      // top-level item.
      for (int i = 0; i < static_cast<int>(tvwHierarchy.Roots().size()); ++i) {
        if (tvwHierarchy.Roots()[i] != top) continue;
        QTreeWidgetItem* item = view.topLevelItem(i);
        item->setExpanded(true);
        view.setCurrentItem(item);
        item->setSelected(true);
      }
    }
    QListWidget& log = *window->lstLoadMessages;
    log.clear();
    for (const LogEntry& entry : treeLog.Entries()) log.addItem(QString::fromStdString(entry.text));
    window->fraLoadMessages->setVisible(!treeLog.Empty());
  });
}

// True only once the editor has started. The user is asked before PrepareTextfile runs, so a file
// with content stays as it is unless the answer is Yes.
bool frmWizard::State::FinishTextFile() {
  const std::string path = ExpandHome(window->txtTextFile->text().toStdString());
  if (path.empty()) {
    Tell(kTextNoNewTextFile);
    return false;
  }
  if (TextFileHasContent(path)) {
    const Message question{Text(kTextFileHasData) + "\n" + path + "\n\n" + Text(kTextReplaceFile),
                           Text(kTextTitle), MessageIcon::Question, MessageButtons::YesNo};
    if (Ask(question) != MessageAnswer::Yes) return false;
  }
  if (!PrepareTextfile(path)) return false;  // reported; nothing to open
  const ProgramLaunch launch = services.openWith(kTextFileType, path);
  if (!launch.started) {
    // When the launch names no program, its error text takes that place in the message.
    const std::string program = launch.program.empty() ? launch.error : launch.program;
    Ask({Text(kTextEditorFailedBeforePath) + " " + path + " " +
             Text(kTextEditorFailedBeforeProgram) + " " + program,
         Text(kTextTitle), MessageIcon::Information, MessageButtons::Ok});
    return false;
  }
  return true;
}

// The template is read and the spreadsheet program looked up before the folder is made, so a
// failure of either leaves nothing on disk.
bool frmWizard::State::FinishExcelFile() {
  const std::string& templateFile = services.templateFile;
  std::string workbookBytes;
  if (!ReadBoundedFile(templateFile, kMaxTemplateBytes, workbookBytes)) {
    Ask({Text(kTextTemplateMissing) + "\n" + templateFile, Text(kTextTitle),
         MessageIcon::Information, MessageButtons::Ok});
    return false;
  }
  if (!services.defaultProgram(kWorkbookFileType)) {
    Tell(kTextNoSpreadsheet);
    return false;
  }
  // The spreadsheet program gets a new workbook of its own, made from the
  // template in a fresh folder: the template itself stays untouched.
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tavlen-workbook-XXXXXX"));
  const std::string workbook =
      folder.filePath(QStringLiteral("Tavlen Datasource.xls")).toStdString();
  if (!folder.isValid()) {
    Ask({Text(kTextSpreadsheetFailed) + "\n" + workbook, Text(kTextTitle), MessageIcon::Information,
         MessageButtons::Ok});
    return false;
  }
  if (WriteResult written = WriteWholeFile(workbook, workbookBytes, Existing::Keep); !written) {
    Ask({Text(kTextSpreadsheetFailed) + "\n" + written.message, Text(kTextTitle),
         MessageIcon::Information, MessageButtons::Ok});
    return false;
  }
  const ProgramLaunch launch = services.openWith(kWorkbookFileType, workbook);
  if (!launch.started) {
    Ask({Text(kTextSpreadsheetFailed) + " " + launch.program + "\n" + launch.error,
         Text(kTextTitle), MessageIcon::Information, MessageButtons::Ok});
    return false;
  }
  // Up to here every return deletes the folder along with the workbook. Now that a program has
  // been started on the file, it must outlive this function.
  folder.setAutoRemove(false);  // the workbook is the user's now
  return true;
}

// The layout is worked out first, as BuildOrgChart takes it along with the same tree and options.
void frmWizard::State::FinishChart() {
  BusyCursor busy;
  const ChartOptions options = Options();
  std::unique_ptr<QProgressDialog> progress;
  int placed = 0;
  if (tvwHierarchy.Count() >= kProgressFrom) {
    // The null button text leaves the dialog without a cancel button: the drawing cannot be
    // stopped halfway.
    progress = std::make_unique<QProgressDialog>(QString::fromStdString(Text(kTextDrawingChart)),
                                                 QString(), 0, tvwHierarchy.Count(), window.get());
    progress->setObjectName(QStringLiteral("dlgProgress"));
    progress->setWindowTitle(QString::fromStdString(Text(kTextTitle)));
    progress->setWindowModality(Qt::WindowModal);
    // Without this Qt would wait to see whether the work takes long before it shows the dialog.
    progress->setMinimumDuration(0);
    progress->setValue(0);
    // The callback holds references to `placed` and `progress`, which end with this function, so
    // it is taken off again after the drawing. The count is capped at the bar's maximum.
    drawing.boxPlaced = [&] {
      if (++placed % kProgressStep == 0) {
        progress->setValue(std::min(placed, tvwHierarchy.Count()));
        // Lets the dialog repaint while the drawing holds the thread; clicks and keys stay queued.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      }
    };
  }
  BuildHierarchyMap(tvwHierarchy, options, layout);
  WindowMessages messages(*this);
  BuildOrgChart(tvwHierarchy, options, layout, drawing, messages);
  drawing.boxPlaced = nullptr;
}

}  // namespace tavlen::wizard
