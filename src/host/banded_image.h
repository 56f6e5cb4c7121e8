#pragma once
// Paints one large picture on several threads. The image is cut into bands
// of rows (of columns when it is wider than tall); each thread paints a
// band into an image of its own, grown on both sides by room for the
// largest box or label, and copies the band's own pixels into place. An
// item is then never cut where one band meets the next: Qt cuts thin lines
// and curves at the edge of the image it paints on, and a line cut at
// another place can come out a level lighter or darker. Lines straight
// along the rows or columns cut the same anywhere; connectors are such
// lines, so they may run through many bands.

#include <QImage>

#include "host/sheet_picture.h"

namespace tavlen::host {

// Paints `picture` onto `image` (white, its resolution set as the picture
// was measured) on up to `threads` threads, this one included; the pixels
// are exactly those one painter gives. One thread, or a picture whose items
// leave too little room between band edges, is painted as a whole.
void PaintPictureInBands(QImage& image, const SheetPicture& picture, unsigned threads);

}  // namespace tavlen::host
