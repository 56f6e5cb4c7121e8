#pragma once
// The symbol placer: handed every symbol right after the host placed it.
// The caller goes on with whatever symbol the reference holds afterwards.

#include <memory>
#include <string>

#include "hostif/host_application.h"

namespace tavlen {

class SymbolPlacer {
 public:
  virtual ~SymbolPlacer() = default;
  // The one operation: host context, symbol file path and placed symbol,
  // all by reference.
  virtual void Place(std::shared_ptr<HostContext>& context, std::string& file,
                     std::shared_ptr<HostDrawingObject>& symbol) = 0;
};

// Leaves the symbol as the host placed it.
class PassThroughSymbolPlacer : public SymbolPlacer {
 public:
  void Place(std::shared_ptr<HostContext>&, std::string&,
             std::shared_ptr<HostDrawingObject>&) override {}
};

}  // namespace tavlen
