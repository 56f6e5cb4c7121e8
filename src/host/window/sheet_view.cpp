/*
 * Shows one sheet as a page on a desk, with zooming, scrolling and dragging. The sheet is turned
 * into a picture once and painted from it at whatever zoom applies, until Refresh drops it. Offset
 * decides where the page lies in the viewport, and painting, zooming and the mapping to sheet
 * coordinates all build on it. Zoom changes go through ApplyZoom, while fitted_ records whether
 * resizing and refreshing should fit the page again.
 */
#include "host/window/sheet_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "host/sheet_renderer.h"

namespace tavlen::host {

namespace {
const QColor kDesk(0x8a, 0x90, 0x99);
const QColor kShadow(0, 0, 0, 70);
const QColor kPageEdge(0x5c, 0x62, 0x6b);
constexpr double kMetresPerInch = 0.0254;
}  // namespace

SheetView::SheetView(std::shared_ptr<EmbeddedSheet> sheet, QWidget* parent)
    : QAbstractScrollArea(parent), sheet_(std::move(sheet)) {
  setObjectName(QStringLiteral("sheetView"));
  setFrameShape(QFrame::NoFrame);
  viewport()->setCursor(Qt::OpenHandCursor);
  // paintEvent fills the whole repainted area with the desk colour first, so Qt need not erase the
  // background.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  dpi_ = viewport()->logicalDpiY();
  area_ = PageArea(*sheet_);
}

// The size in pixels at zoom 1; callers multiply by zoom_ themselves. A page 0.21 m wide at 96 dpi
// gives 0.21 / 0.0254 * 96, about 794 pixels.
QSizeF SheetView::PageSize() const {
  const double k = dpi_ / kMetresPerInch;
  return QSizeF(area_.width() * k, area_.height() * k);
}

const SheetPicture& SheetView::Picture() {
  // Made on first use and kept across zooms, since paintEvent scales it.
  if (!picture_) picture_ = PictureOf(*sheet_, area_, dpi_, viewport());
  return *picture_;
}

// The area is read again before fitting or setting the scroll bars, as both work from the page
// size.
void SheetView::Refresh() {
  picture_.reset();
  area_ = PageArea(*sheet_);
  if (fitted_)
    FitToWindow();
  else
    UpdateScrollBars();
  viewport()->update();
}

// The page's top left corner in viewport pixels, worked out for each axis by itself. A page 600
// wide in a room of 800 starts at 100 if both margins fit; otherwise it starts at the margin less
// the scrolled distance.
QPointF SheetView::Offset() const {
  const QSizeF shown = PageSize() * zoom_;
  const QSize port = viewport()->size();
  auto axis = [](double content, int room, int scrolled) {
    if (content + 2 * kDeskMargin <= room) return (room - content) / 2;  // centred
    return static_cast<double>(kDeskMargin - scrolled);
  };
  return {axis(shown.width(), port.width(), horizontalScrollBar()->value()),
          axis(shown.height(), port.height(), verticalScrollBar()->value())};
}

void SheetView::UpdateScrollBars() {
  const QSizeF shown = PageSize() * zoom_;
  const QSize port = viewport()->size();
  auto set = [](QScrollBar* bar, double content, int room) {
    // Rounded up so that a last fraction of a pixel can still be scrolled into view.
    const int total = static_cast<int>(std::ceil(content)) + 2 * kDeskMargin;
    bar->setRange(0, std::max(0, total - room));
    bar->setPageStep(room);
    bar->setSingleStep(std::max(1, room / 20));
  };
  set(horizontalScrollBar(), shown.width(), port.width());
  set(verticalScrollBar(), shown.height(), port.height());
}

void SheetView::ApplyZoom(double zoom, QPointF anchor) {
  // Taken with the old zoom and scroll position, so it must come before zoom_ changes.
  const QPointF picturePoint = (anchor - Offset()) / zoom_;
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  // Setting the bars would otherwise make scrollContentsBy shift pixels drawn at the old zoom.
  zooming_ = true;
  UpdateScrollBars();
  // The picture point under the anchor stays there: scrolled so that
  // margin - value + point * zoom = anchor.
  const QPointF value = QPointF(kDeskMargin, kDeskMargin) + picturePoint * zoom_ - anchor;
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(value.x())));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(value.y())));
  zooming_ = false;
  viewport()->update();
  emit zoomChanged(zoom_);
}

// A zoom chosen directly ends the fitting, so later resizes keep it.
void SheetView::SetZoom(double zoom, QPointF anchor) {
  fitted_ = false;
  ApplyZoom(zoom, anchor);
}

void SheetView::ZoomBy(double factor) {
  SetZoom(zoom_ * factor, QRectF(viewport()->rect()).center());
}

void SheetView::FitToWindow() {
  // Set before the early return, so a view still too small to fit is fitted once a resize gives it
  // room.
  fitted_ = true;
  const QSizeF page = PageSize();
  const QSize port = viewport()->size();
  const double room = 2.0 * kDeskMargin;
  if (page.isEmpty() || port.width() <= room || port.height() <= room) return;
  // The tighter side decides: a page of 800 x 1000 in a free area of 600 x 500 gives min(0.75,
  // 0.5) = 0.5.
  const double zoom =
      std::min((port.width() - room) / page.width(), (port.height() - room) / page.height());
  ApplyZoom(zoom, QRectF(viewport()->rect()).center());
}

void SheetView::ActualSize() { SetZoom(1, QRectF(viewport()->rect()).center()); }

QPointF SheetView::SheetPointAt(QPointF viewportPoint) const {
  const double k = dpi_ / kMetresPerInch * zoom_;  // screen pixels per metre
  const QPointF p = (viewportPoint - Offset()) / k;
  // Sheet y grows upwards and screen y downwards. The page's upper edge therefore has the largest
  // y, which QRectF calls bottom().
  return {area_.left() + p.x(), area_.bottom() - p.y()};
}

QRectF SheetView::VisibleSheetArea() const {
  const QRectF port(viewport()->rect());
  const QPointF a = SheetPointAt(port.topLeft()), b = SheetPointAt(port.bottomRight());
  // The viewport's top left corner has the larger sheet y, so the y values are swapped to give a
  // rectangle of positive height; the intersection cuts off the desk.
  return QRectF(QPointF(a.x(), b.y()), QPointF(b.x(), a.y())).intersected(area_);
}

void SheetView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect dirty = event->rect();
  painter.fillRect(dirty, kDesk);
  const QPointF o = Offset();
  const QRectF page(o, PageSize() * zoom_);
  painter.fillRect(page.translated(3, 4), kShadow);

  const SheetPicture& picture = Picture();
  painter.save();
  painter.setClipRect(page.intersected(dirty));
  painter.translate(o);
  // Translated before scaling, so the offset stays in screen pixels.
  painter.scale(zoom_, zoom_);
  // A little more than the repainted part, for the outlines' stroke width.
  const double pad = 4 / zoom_;
  const QRectF visible((QPointF(dirty.topLeft()) - o) / zoom_, QSizeF(dirty.size()) / zoom_);
  PaintPicture(painter, picture, {visible.adjusted(-pad, -pad, pad, pad), zoom_});
  painter.restore();

  // Drawn after restore, so the edge stays one pixel wide at any zoom and is not clipped to the
  // page.
  painter.setPen(QPen(kPageEdge, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(page.adjusted(-0.5, -0.5, 0.5, 0.5));
}

void SheetView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (fitted_)
    FitToWindow();
  else
    UpdateScrollBars();
}

void SheetView::wheelEvent(QWheelEvent* event) {
  const QPoint steps = event->angleDelta();
  if (steps.y() != 0) {
    // Qt reports 120 per usual wheel notch, so one notch multiplies the zoom by kWheelStep and
    // half a notch by its square root.
    SetZoom(zoom_ * std::pow(kWheelStep, steps.y() / 120.0), event->position());
  } else if (steps.x() != 0) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - steps.x());
  }
  event->accept();
}

void SheetView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) {
    dragFrom_ = event->position().toPoint();
    viewport()->setCursor(Qt::ClosedHandCursor);
    event->accept();
    return;
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void SheetView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFrom_) return QAbstractScrollArea::mouseMoveEvent(event);
  const QPoint now = event->position().toPoint();
  const QPoint moved = now - *dragFrom_;
  // Each move counts from the previous one, and the bars move against the mouse so that the page
  // follows it.
  dragFrom_ = now;
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - moved.x());
  verticalScrollBar()->setValue(verticalScrollBar()->value() - moved.y());
  event->accept();
}

void SheetView::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragFrom_) return QAbstractScrollArea::mouseReleaseEvent(event);
  dragFrom_.reset();
  viewport()->setCursor(Qt::OpenHandCursor);
  event->accept();
}

void SheetView::scrollContentsBy(int dx, int dy) {
  // A zoom repaints everything anyway; a scroll moves what is shown and
  // repaints only the strip that comes into sight.
  if (zooming_) return;
  viewport()->scroll(dx, dy);
}

}  // namespace tavlen::host
