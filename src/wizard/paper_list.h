#pragma once
// cboPaper: the papers that "pages of paper" cuts the chart onto, each
// upright and on its side; the first entry, A4 landscape, is the default.

#include "hierarchy/chart_options.h"

class QComboBox;

namespace tavlen::wizard {

// Gives the list its entries (once) and their texts in the language of the
// string tables; the chosen entry stays.
void SetPaperListTexts(QComboBox& list);

// The paper and orientation of the chosen entry, into `options`; A4
// landscape while none is chosen.
void ReadPaperChoice(const QComboBox& list, ChartOptions& options);

}  // namespace tavlen::wizard
