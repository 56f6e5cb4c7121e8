#pragma once
// One sheet of a document on screen: the sheet as a white page on a grey
// desk, with zoom (wheel about the pointer, fit to window, 100 %) and pan
// (scroll bars, dragging). The sheet's picture is worked out once at the
// screen's resolution and then painted through the view's zoom; a paint
// draws only what lies in the part it repaints, and scrolling repaints only
// the strip that comes into sight, so a chart of tens of thousands of boxes
// stays smooth. No widget per box.

#include <QAbstractScrollArea>
#include <memory>
#include <optional>

#include "host/host_sheet.h"
#include "host/sheet_picture.h"

namespace tavlen::host {

class SheetView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit SheetView(std::shared_ptr<EmbeddedSheet> sheet, QWidget* parent = nullptr);

  const std::shared_ptr<EmbeddedSheet>& Sheet() const { return sheet_; }

  // Screen pixels per pixel of the picture: 1 shows the sheet in its real
  // size (100 %).
  double Zoom() const { return zoom_; }
  // Sets the zoom, keeping the sheet's point under `anchor` (a viewport
  // point) where it is. Clamped to kMinZoom .. kMaxZoom.
  void SetZoom(double zoom, QPointF anchor);
  // Zooms by `factor` about the middle of the viewport.
  void ZoomBy(double factor);
  // The whole page in the window; it stays fitted as the window is resized
  // until the zoom is changed otherwise.
  void FitToWindow();
  void ActualSize();
  bool FollowsWindow() const { return fitted_; }

  // The sheet point (metres, y up) under a viewport point.
  QPointF SheetPointAt(QPointF viewportPoint) const;
  // The part of the sheet in sight, in sheet coordinates (metres, y up;
  // left/top of the rectangle are the smallest x and y).
  QRectF VisibleSheetArea() const;
  // Forgets the picture, after the sheet has changed.
  void Refresh();

  static constexpr double kMinZoom = 0.01;
  static constexpr double kMaxZoom = 64;
  static constexpr double kWheelStep = 1.2;  // zoom factor of one wheel notch
  static constexpr int kDeskMargin = 24;     // pixels of desk around the page

 signals:
  void zoomChanged(double zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // The page's size in picture pixels.
  QSizeF PageSize() const;
  const SheetPicture& Picture();
  // Where the page's top left corner lies in the viewport.
  QPointF Offset() const;
  void UpdateScrollBars();
  void ApplyZoom(double zoom, QPointF anchor);

  std::shared_ptr<EmbeddedSheet> sheet_;
  QRectF area_;  // the sheet's plane that the page shows (metres)
  double dpi_;
  std::optional<SheetPicture> picture_;
  double zoom_ = 1;
  bool fitted_ = true;
  bool zooming_ = false;
  std::optional<QPoint> dragFrom_;
};

}  // namespace tavlen::host
