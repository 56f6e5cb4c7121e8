// How quickly the host window's sheet view paints a generated chart of 1,000
// to 32,767 people (one sheet fitted to the drawing) in a 1280 x 800 window:
// the first paint (which works the sheet's picture out), a repaint of the
// whole page fitted to the window, a repaint at 100 %, one wheel notch of
// zoom, and the strip that one scroll step brings into sight. Smooth means
// a repaint well under a frame (16 ms). Offscreen; run by hand:
//   build/bench/sheet_view_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <cstdlib>
#include <map>
#include <memory>

#include "cli/chart_output.h"
#include "generated_organisation.h"
#include "host/embedded_host.h"
#include "host/window/sheet_view.h"
#include "hostif/message_service.h"
#include "layout/hierarchy_map.h"
#include "localization/resource_strings.h"
#include "platform/runtime_paths.h"

namespace {

using tavlen::host::SheetView;

// One drawn chart per size, kept for every benchmark of that size.
const tavlen::cli::DrawnChart& Chart(int people) {
  static std::map<int, tavlen::cli::DrawnChart> charts;
  auto it = charts.find(people);
  if (it != charts.end()) return it->second;
  tavlen::NodeTree tree;
  tavlen::bench::GenerateTree(tree, people);
  tavlen::ChartOptions options;
  tavlen::LayoutRun layout;
  tavlen::BuildHierarchyMap(tree, options, layout);
  tavlen::RecordingMessageService messages;
  return charts.emplace(people, tavlen::cli::DrawChart(tree, options, layout, messages))
      .first->second;
}

std::unique_ptr<SheetView> View(int people) {
  auto view = std::make_unique<SheetView>(Chart(people).document->SheetList().at(0));
  view->resize(1280, 800);
  view->show();
  QApplication::processEvents();
  return view;
}

void Paint(SheetView& view, const QRegion& region = QRegion()) {
  static QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  view.viewport()->render(&painter, QPoint(),
                          region.isEmpty() ? QRegion(view.viewport()->rect()) : region);
}

void BM_FirstPaint(benchmark::State& state) {
  auto view = View(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    view->Refresh();
    Paint(*view);
  }
}

void BM_RepaintFitted(benchmark::State& state) {
  auto view = View(static_cast<int>(state.range(0)));
  Paint(*view);
  for (auto _ : state) Paint(*view);
}

void BM_RepaintActualSize(benchmark::State& state) {
  auto view = View(static_cast<int>(state.range(0)));
  view->ActualSize();
  Paint(*view);
  for (auto _ : state) Paint(*view);
}

void BM_WheelNotch(benchmark::State& state) {
  auto view = View(static_cast<int>(state.range(0)));
  Paint(*view);
  bool in = true;
  for (auto _ : state) {
    view->ZoomBy(in ? SheetView::kWheelStep : 1 / SheetView::kWheelStep);
    in = !in;
    Paint(*view);
  }
}

void BM_ScrollStep(benchmark::State& state) {
  auto view = View(static_cast<int>(state.range(0)));
  view->ActualSize();
  Paint(*view);
  QScrollBar* bar = view->verticalScrollBar();
  const int step = bar->singleStep();
  for (auto _ : state) {
    bar->setValue(bar->value() + step >= bar->maximum() ? 0 : bar->value() + step);
    Paint(*view, QRegion(0, view->viewport()->height() - step, view->viewport()->width(), step));
  }
}

}  // namespace

#define SIZES ->Arg(1000)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_FirstPaint) SIZES;
BENCHMARK(BM_RepaintFitted) SIZES;
BENCHMARK(BM_RepaintActualSize) SIZES;
BENCHMARK(BM_WheelNotch) SIZES;
BENCHMARK(BM_ScrollStep) SIZES;

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tavlen::LoadResourceLibrary(tavlen::TranslationsFolder(), "sheet_view_bench");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
