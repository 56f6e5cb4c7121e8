#pragma once
// Encodes a page image as a PNG file in memory. Qt's PNG writer leaves
// libpng to try every row filter on every row at the default compression,
// which costs about a tenth of a second per A4 page at 150 dots per inch;
// a chart of two thousand pages spent minutes there. This writer gives
// every row the "up" filter (pages are mostly rows like the one above) and
// compresses fast. The file holds the same pixels as Qt writes them, as
// 8-bit RGB when the image is opaque and RGBA when not, with the same
// resolution and text chunks.

#include <QImage>
#include <string>

namespace tavlen::host {

// The PNG bytes of `image` with a "Software" text chunk of `software`, or
// "" when the image is empty or its bytes could not be compressed.
std::string EncodePng(const QImage& image, const std::string& software);

}  // namespace tavlen::host
