#pragma once
// The host's geometry service: it measures how far a point lies from the
// geometry of a drawing object. Lengths in metres, sheet coordinates.

#include <memory>

namespace tavlen {

// The geometry of one drawing object, as "GetGeometry" hands it out. Only
// the host that made it can measure it.
class HostGeometry {
 public:
  virtual ~HostGeometry() = default;
};

// The measuring object of the geometry service.
class HostMeasurer {
 public:
  virtual ~HostMeasurer() = default;
  // 12: sets the reference point (x, y).
  virtual void SetReferencePoint(double x, double y) = 0;
  // 13: distance from the reference point to `geometry`; the two outputs
  // receive the nearest point of the geometry (callers need not read them).
  virtual double MeasureDistance(const HostGeometry& geometry, double& nearestX,
                                 double& nearestY) = 0;
};

class HostGeometryService {
 public:
  virtual ~HostGeometryService() = default;
  // 8 get: measuring object.
  virtual std::shared_ptr<HostMeasurer> Measurer() = 0;
};

}  // namespace tavlen
