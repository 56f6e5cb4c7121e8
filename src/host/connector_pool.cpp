#include "host/connector_pool.h"

namespace tavlen::host {

std::shared_ptr<EmbeddedConnector> ConnectorPool::Add(const std::shared_ptr<ConnectorPool>& pool) {
  ConnectorPool& p = *pool;
  if (p.usedInLast_ == kBlock) {
    p.blocks_.push_back(std::make_unique<EmbeddedConnector[]>(kBlock));
    p.usedInLast_ = 0;
  }
  // Shares the ownership the caller holds: a copy, not a look-up of the
  // pool's own.
  return std::shared_ptr<EmbeddedConnector>(pool, &p.blocks_.back()[p.usedInLast_++]);
}

}  // namespace tavlen::host
