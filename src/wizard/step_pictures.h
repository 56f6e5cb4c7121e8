#pragma once
// ImageList1: the step pictures (1 to 12, and 13 for pages of paper) and
// the finished step's own picture, drawn from the SVG artwork in
// resources/wizard.

#include <QPixmap>

namespace tavlen::wizard {

// The picture of the finished step, which is not a member of ImageList1.
constexpr int kFinishedPicture = 0;
// The picture of "pages of paper", after the twelve of the first rules.
constexpr int kPaperPagesPicture = 13;

// Picture `number` (1 to kPaperPagesPicture, or kFinishedPicture) drawn
// `width` pixels wide at the artwork's aspect; a null pixmap for a number
// that has none.
QPixmap StepPicture(int number, int width);

}  // namespace tavlen::wizard
