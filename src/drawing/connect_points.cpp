#include "drawing/connect_points.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "hostif/trap.h"

namespace tavlen {

namespace {

struct Point {
  double x = 0;
  double y = 0;
};

// The reference points by name; any other name is the sheet point (0, 0).
enum PointName { kTop, kBottom, kLeft, kRight, kSheetOrigin };

PointName NameOf(const std::string& name) {
  if (name == "TopPoint") return kTop;
  if (name == "BottomPoint") return kBottom;
  if (name == "LeftPoint") return kLeft;
  if (name == "RightPoint") return kRight;
  return kSheetOrigin;
}

Point ReferencePoint(PointName name, double xmin, double ymin, double xmax, double ymax) {
  switch (name) {
    case kTop:
      return {(xmin + xmax) / 2, ymax};
    case kBottom:
      return {(xmin + xmax) / 2, ymin};
    case kLeft:
      return {xmin, (ymin + ymax) / 2};
    case kRight:
      return {xmax, (ymin + ymax) / 2};
    case kSheetOrigin:
      break;
  }
  return {0, 0};
}

// A mark reached this close to the reference point ends the search.
constexpr double kOnThePoint = 0.000001;

// How far a distance measured on an object with this Range may lie from
// the same distance measured on another object of its shape, as the host
// promises for a shared shape: the objects' coordinates round differently.
double RoundingBound(double xmin, double ymin, double xmax, double ymax) {
  const double largest =
      std::max({std::fabs(xmin), std::fabs(ymin), std::fabs(xmax), std::fabs(ymax)});
  return 1e-12 * (1 + largest);
}

// Appends one record per "_ConnectPoint" attribute set the carrier holds.
void AppendMarks(DrawingRun& run, const std::shared_ptr<HostDrawingObject>& carrier, int32_t member,
                 int32_t inner) {
  for (const auto& set : carrier->AttributeSets()) {
    if (set->Name() != kConnectPointSet) continue;
    if (run.aConnectPoints.size() >= 32767) throw Failure(6, "Overflow: too many connect points");
    run.aConnectPoints.push_back({carrier, -2, member, inner});
  }
}

// The carriers among a group's members; `outer` is the group's own place
// in the examined symbol, -1 when the group is the examined object.
void AppendCarriersOf(DrawingRun& run, const std::shared_ptr<HostDrawingObject>& group,
                      int32_t outer) {
  int32_t position = 0;
  for (const auto& member : group->DrawingObjects()) {
    if (member->Type() == kTypeMarkCarrier) {
      if (outer < 0)
        AppendMarks(run, member, position, -1);
      else
        AppendMarks(run, member, outer, position);
    }
    ++position;
  }
}

// How certain the choice of a search is. A search that stopped took the
// first mark within the stop distance (every earlier one was farther, so
// each became no new best short of it); one that did not stop took the
// first of the nearest. So the choice stays while no distance crosses the
// stop distance and, without a stop, no other mark comes as near as the
// chosen one: the margin is the smallest gap that could be crossed, and a
// distance that moves by less than half of it leaves the choice as it is.
double MarginOf(const std::vector<double>& distances, int chosen, bool stopped) {
  double margin = std::numeric_limits<double>::infinity();
  const double nearest = distances[static_cast<size_t>(chosen - 1)];
  for (size_t i = 0; i < distances.size(); ++i) {
    const double d = distances[i];
    if (!std::isfinite(d)) return 0;
    margin = std::min(margin, std::fabs(d - kOnThePoint));
    if (!stopped && static_cast<int>(i + 1) != chosen)
      margin = std::min(margin, std::fabs(d - nearest));
  }
  return margin;
}

// The closest-mark search; `margin` receives how certain its choice is
// (MarginOf; infinite when there is no mark at all, 0 after a failure).
int SearchClosest(DrawingRun& run, double x, double y, double& margin) {
  margin = 0;
  int chosen = Trap("zutTavlen.frmWizard:FindClosestConnectPointIndex()", 0, [&] {
    if (run.aConnectPoints.empty()) {
      margin = std::numeric_limits<double>::infinity();
      return 0;
    }
    if (!run.objApp) throw Failure(91, "Object variable or With block variable not set");
    run.objGeometryService = run.objApp->GeometryService();
    std::shared_ptr<HostMeasurer> measurer = run.objGeometryService->Measurer();
    measurer->SetReferencePoint(x, y);
    std::vector<double>& distances = run.markDistances;
    distances.clear();
    double best = 0;
    int result = 0;
    bool stopped = false;
    for (size_t i = 0; i < run.aConnectPoints.size(); ++i) {
      std::shared_ptr<HostGeometry> g = run.aConnectPoints[i].pointObject->GetGeometry();
      double nearestX = 0, nearestY = 0;
      double d = measurer->MeasureDistance(*g, nearestX, nearestY);
      distances.push_back(d);
      if (i == 0 || d < best) {
        best = d;
        result = static_cast<int>(i + 1);
        if (d <= kOnThePoint) {
          stopped = true;
          break;
        }
      }
    }
    margin = MarginOf(distances, result, stopped);
    return result;
  });
  run.objGeometryService.reset();
  return chosen;
}

const ChosenMark* FindChosen(const DrawingRun& run, const void* shape, int32_t type,
                             PointName point) {
  for (const ChosenMark& m : run.chosenMarks)
    if (m.shape.get() == shape && m.type == type && m.point == point) return &m;
  return nullptr;
}

std::shared_ptr<HostDrawingObject> MarkAt(const std::shared_ptr<HostDrawingObject>& graphic,
                                          const ChosenMark& m) {
  if (m.member < 0) return nullptr;
  std::shared_ptr<HostDrawingObject> carrier =
      graphic->DrawingObject(static_cast<size_t>(m.member));
  if (m.inner >= 0) carrier = carrier->DrawingObject(static_cast<size_t>(m.inner));
  return carrier;
}

}  // namespace

// Boxes of one symbol file have their marks at the same places relative to
// their Range, and the reference point is found from the Range too, so
// the search on one box measures the same distances as on another, up to
// the rounding of the coordinates (at most RoundingBound each). When every
// comparison of a search was decided by more than twice the rounding of
// both boxes, each comparison on the other box comes out the same way, and
// so does the choice: it is kept and reused. Otherwise the box is searched
// in full.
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
        const PointName point = NameOf(name);
        Point p = ReferencePoint(point, xmin, ymin, xmax, ymax);
        // The sheet origin lies elsewhere relative to every box: no reuse.
        const double rounding = RoundingBound(xmin, ymin, xmax, ymax);
        std::shared_ptr<const void> shape;
        if (point != kSheetOrigin && std::isfinite(rounding)) shape = graphic->Shape();
        if (shape) {
          const ChosenMark* known = FindChosen(run, shape.get(), type, point);
          if (known && known->margin > 2 * (known->rounding + rounding))
            return MarkAt(graphic, *known);
        }
        // A list cut short by a failure is searched, but not kept for
        // others: they would have the failure reported too.
        const bool listed = FindAllConnectPoints(run, graphic);
        double margin = 0;
        int i = SearchClosest(run, p.x, p.y, margin);
        const ConnectPointRecord* mark =
            i == 0 ? nullptr : &run.aConnectPoints[static_cast<size_t>(i - 1)];
        if (shape && listed && margin > 4 * rounding &&
            !FindChosen(run, shape.get(), type, point)) {
          run.chosenMarks.push_back({shape, type, point, mark ? mark->member : -1,
                                     mark ? mark->inner : -1, margin, rounding});
        }
        return mark ? mark->pointObject : nullptr;
      });
}

bool FindAllConnectPoints(DrawingRun& run, const std::shared_ptr<HostDrawingObject>& graphic) {
  return Trap("zutTavlen.frmWizard:FindAllConnectPoints", [&] {
    run.aConnectPoints.clear();
    if (!graphic) throw Failure(91, "Object variable or With block variable not set");
    int32_t type = graphic->Type();
    if (type == kTypePlacedSymbol) {
      // The marks of the whole symbol: its own carriers and those directly
      // inside its groups, in member order.
      int32_t position = 0;
      for (const auto& member : graphic->DrawingObjects()) {
        int32_t memberType = member->Type();
        if (memberType == kTypeGroup)
          AppendCarriersOf(run, member, position);
        else if (memberType == kTypeMarkCarrier)
          AppendMarks(run, member, position, -1);
        ++position;
      }
    } else if (type == kTypeGroup) {
      AppendCarriersOf(run, graphic, -1);
    }
  });
}

int FindClosestConnectPointIndex(DrawingRun& run, double x, double y) {
  double margin = 0;
  return SearchClosest(run, x, y, margin);
}

}  // namespace tavlen
