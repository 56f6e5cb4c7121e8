#pragma once
// The connectors of one document, made in blocks that never move: a chart
// makes one connector per box, and each would otherwise be an allocation
// of its own with a use count of its own. A connector handed out shares
// the pool's ownership, so it stays valid as long as anyone holds it.

#include <cstddef>
#include <memory>
#include <vector>

#include "host/host_objects.h"

namespace tavlen::host {

class ConnectorPool {
 public:
  // A new connector of `pool`, unattached. Like the rest of a document, a
  // pool is made on one thread at a time.
  static std::shared_ptr<EmbeddedConnector> Add(const std::shared_ptr<ConnectorPool>& pool);

 private:
  // About 26 KB a block: a small chart takes one, a large one a few
  // hundred.
  static constexpr size_t kBlock = 256;
  std::vector<std::unique_ptr<EmbeddedConnector[]>> blocks_;
  size_t usedInLast_ = kBlock;
};

}  // namespace tavlen::host
