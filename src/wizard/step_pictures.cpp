/*
 * Renders a numbered SVG from the program's resources into a transparent pixmap of the requested
 * width.
 */
#include "wizard/step_pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tavlen::wizard {

QPixmap StepPicture(int number, int width) {
  if (number < 0 || number > kPaperPagesPicture || width <= 0) return {};
  const QString file = number == kFinishedPicture
                           ? QStringLiteral(":/tavlen/wizard/finished.svg")
                           : QStringLiteral(":/tavlen/wizard/picture-%1.svg").arg(number);
  QSvgRenderer renderer(file);
  // Missing or unreadable artwork gives a null pixmap.
  if (!renderer.isValid()) return {};
  const QSizeF size = renderer.defaultSize();
  // Artwork of 400 by 300 at width 200 gets height 150.
  const int height = qRound(width * size.height() / size.width());
  QPixmap picture(width, height);
  // A new pixmap's content is undefined until filled.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  return picture;
}

}  // namespace tavlen::wizard
