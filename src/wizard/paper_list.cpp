/*
 * Fills the paper list and turns its chosen entry back into a paper and an orientation. Both
 * directions go through one fixed table: each entry stores its table index as item data, so
 * reading a choice does not depend on the translated text.
 */
#include "wizard/paper_list.h"

#include <QComboBox>
#include <iterator>

#include "localization/resource_strings.h"
#include "localization/text_ids.h"

namespace tavlen::wizard {

namespace {

struct PaperChoice {
  Paper paper;
  bool landscape;
  const char* name;  // the same in every language
};

// The order is the order in the list, and index 0 is the default and the fallback.
constexpr PaperChoice kPaperChoices[] = {
    {Paper::A4, true, "A4"},         {Paper::A4, false, "A4"},
    {Paper::A3, true, "A3"},         {Paper::A3, false, "A3"},
    {Paper::Letter, true, "Letter"}, {Paper::Letter, false, "Letter"},
    {Paper::Legal, true, "Legal"},   {Paper::Legal, false, "Legal"},
};
constexpr int kChoiceCount = static_cast<int>(std::size(kPaperChoices));

}  // namespace

void SetPaperListTexts(QComboBox& list) {
  // Entries are built only when the count differs; later calls just replace texts, which keeps the
  // selection.
  if (list.count() != kChoiceCount) {
    list.clear();
    for (int i = 0; i < kChoiceCount; ++i) list.addItem(QString(), i);
    list.setCurrentIndex(0);
  }
  const QString landscape = QString::fromStdString(ResourceText(kTextPaperLandscape));
  const QString portrait = QString::fromStdString(ResourceText(kTextPaperPortrait));
  for (int i = 0; i < kChoiceCount; ++i) {
    const PaperChoice& c = kPaperChoices[i];
    // The translated text carries a placeholder: "%1 landscape" would become "A4 landscape".
    list.setItemText(i, (c.landscape ? landscape : portrait).arg(QLatin1String(c.name)));
  }
}

void ReadPaperChoice(const QComboBox& list, ChartOptions& options) {
  // With nothing chosen the data is invalid and index 0 is used.
  const int i = list.currentData().isValid() ? list.currentData().toInt() : 0;
  const PaperChoice& c = kPaperChoices[i >= 0 && i < kChoiceCount ? i : 0];
  options.paper = c.paper;
  options.landscape = c.landscape;
}

}  // namespace tavlen::wizard
