#pragma once
// The placed symbols of one document, each made with its members and
// labels in blocks that never move: a chart places one symbol per box and
// per page text, and each would otherwise be an allocation of its own with
// a use count of its own. A symbol handed out shares the pool's ownership,
// so it stays valid as long as anyone holds it; the pool ends them all.

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

namespace tavlen::host {

struct PlacedFile;

class SymbolPool : public std::enable_shared_from_this<SymbolPool> {
 public:
  SymbolPool() = default;
  SymbolPool(const SymbolPool&) = delete;
  SymbolPool& operator=(const SymbolPool&) = delete;
  ~SymbolPool();

  // Room for `bytes` (a multiple of 8) at the end of the last block, or of
  // a new one; taken only by Took, once a symbol stands in it. Like the
  // rest of a document, a pool is used on one thread at a time.
  void* Room(size_t bytes);
  void Took(size_t bytes) { blocks_.back().used += bytes; }
  // Keeps `file` for the symbols placed from it as long as the pool, once
  // however many are.
  const PlacedFile& Keep(const std::shared_ptr<const PlacedFile>& file);

 private:
  // 256 KiB a block: a small chart takes one, a large one a few dozen; a
  // symbol larger than that gets a block of its own.
  static constexpr size_t kBlock = size_t{256} << 10;
  struct Block {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    size_t used = 0;  // the symbols standing in it, one after another
  };
  std::vector<Block> blocks_;
  // The files the symbols are placed from; the symbols read them as they
  // end, which the pool's end does before these go.
  std::vector<std::shared_ptr<const PlacedFile>> files_;
  std::unordered_set<const PlacedFile*> kept_;
};

}  // namespace tavlen::host
