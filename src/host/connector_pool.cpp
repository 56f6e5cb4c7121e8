#include "host/connector_pool.h"

namespace tavlen::host {

std::shared_ptr<EmbeddedConnector> ConnectorPool::Add() {
  if (usedInLast_ == kBlock) {
    blocks_.push_back(std::make_unique<EmbeddedConnector[]>(kBlock));
    usedInLast_ = 0;
  }
  return std::shared_ptr<EmbeddedConnector>(shared_from_this(), &blocks_.back()[usedInLast_++]);
}

}  // namespace tavlen::host
