#include "drawing/connect_points.h"

#include "hostif/trap.h"

namespace tavlen {

namespace {

struct Point {
  double x = 0;
  double y = 0;
};

Point ReferencePoint(const std::string& name, double xmin, double ymin, double xmax, double ymax) {
  if (name == "TopPoint") return {(xmin + xmax) / 2, ymax};
  if (name == "BottomPoint") return {(xmin + xmax) / 2, ymin};
  if (name == "LeftPoint") return {xmin, (ymin + ymax) / 2};
  if (name == "RightPoint") return {xmax, (ymin + ymax) / 2};
  return {0, 0};
}

// A mark reached this close to the reference point ends the search.
constexpr double kOnThePoint = 0.000001;

// Appends one record per "_ConnectPoint" attribute set the carrier holds.
void AppendMarks(DrawingRun& run, const std::shared_ptr<HostDrawingObject>& carrier) {
  for (const auto& set : carrier->AttributeSets()) {
    if (set->Name() != kConnectPointSet) continue;
    if (run.aConnectPoints.size() >= 32767) throw Failure(6, "Overflow: too many connect points");
    run.aConnectPoints.push_back({carrier, -2});
  }
}

void AppendCarriersOf(DrawingRun& run, const std::shared_ptr<HostDrawingObject>& group) {
  for (const auto& member : group->DrawingObjects())
    if (member->Type() == kTypeMarkCarrier) AppendMarks(run, member);
}

}  // namespace

std::shared_ptr<HostDrawingObject> GetConnectPointObject(
    DrawingRun& run, const std::shared_ptr<HostDrawingObject>& graphic, const std::string& name) {
  return Trap<std::shared_ptr<HostDrawingObject>>(
      "zutTavlen.frmWizard:GetConnectPointObject", nullptr,
      [&]() -> std::shared_ptr<HostDrawingObject> {
        if (!graphic) throw Failure(91, "Object variable or With block variable not set");
        int32_t type = graphic->Type();
        if (type != kTypePlacedSymbol && type != kTypeGroup) return nullptr;
        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
        graphic->Range(xmin, ymin, xmax, ymax);
        Point p = ReferencePoint(name, xmin, ymin, xmax, ymax);
        FindAllConnectPoints(run, graphic);
        int i = FindClosestConnectPointIndex(run, p.x, p.y);
        if (i == 0) return nullptr;
        return run.aConnectPoints[static_cast<size_t>(i - 1)].pointObject;
      });
}

void FindAllConnectPoints(DrawingRun& run, const std::shared_ptr<HostDrawingObject>& graphic) {
  Trap("zutTavlen.frmWizard:FindAllConnectPoints", [&] {
    run.aConnectPoints.clear();
    if (!graphic) throw Failure(91, "Object variable or With block variable not set");
    int32_t type = graphic->Type();
    if (type == kTypePlacedSymbol) {
      // The marks of the whole symbol: its own carriers and those directly
      // inside its groups, in member order.
      for (const auto& member : graphic->DrawingObjects()) {
        int32_t memberType = member->Type();
        if (memberType == kTypeGroup)
          AppendCarriersOf(run, member);
        else if (memberType == kTypeMarkCarrier)
          AppendMarks(run, member);
      }
    } else if (type == kTypeGroup) {
      AppendCarriersOf(run, graphic);
    }
  });
}

int FindClosestConnectPointIndex(DrawingRun& run, double x, double y) {
  int chosen = Trap("zutTavlen.frmWizard:FindClosestConnectPointIndex()", 0, [&] {
    if (run.aConnectPoints.empty()) return 0;
    if (!run.objApp) throw Failure(91, "Object variable or With block variable not set");
    run.objGeometryService = run.objApp->GeometryService();
    std::shared_ptr<HostMeasurer> measurer = run.objGeometryService->Measurer();
    measurer->SetReferencePoint(x, y);
    double best = 0;
    int result = 0;
    for (size_t i = 0; i < run.aConnectPoints.size(); ++i) {
      std::shared_ptr<HostGeometry> g = run.aConnectPoints[i].pointObject->GetGeometry();
      double nearestX = 0, nearestY = 0;
      double d = measurer->MeasureDistance(*g, nearestX, nearestY);
      if (i == 0 || d < best) {
        best = d;
        result = static_cast<int>(i + 1);
        if (d <= kOnThePoint) break;
      }
    }
    return result;
  });
  run.objGeometryService.reset();
  return chosen;
}

}  // namespace tavlen
