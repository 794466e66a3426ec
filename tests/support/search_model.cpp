/*
 * Runs a reference depth-first search over cube positions. The search keeps every position packed
 * in result_.packedRecords. firstRecord_ maps each position to the smallest record holding it, and
 * open_ is a stack of nodes, each owning one path slot and its next move. run enters the start,
 * then step tries one move from the top node at a time, and enter applies the table-full, visited,
 * store and solved rules in that order.
 */
#include "support/search_model.h"

#include <functional>
#include <unordered_map>
#include <utility>

namespace vestrel::model {
namespace {

using Packed = ModelledSearch::Packed;

Packed pack(const Stickers& stickers) {
  Packed packed{};
  for (std::size_t s = 0; s < stickers.size(); ++s) {
    // Four bits a sticker, sixteen stickers a word: sticker 17 takes bits 4..7 of word 1. The &
    // 0xF keeps a larger code from spilling into its neighbour.
    packed[s / 16] |= static_cast<std::uint64_t>(stickers[s] & 0xF)
                      << (4 * (s % 16));
  }
  return packed;
}

Stickers unpack(const Packed& packed) {
  Stickers stickers{};
  for (std::size_t s = 0; s < stickers.size(); ++s) {
    stickers[s] = static_cast<int>((packed[s / 16] >> (4 * (s % 16))) & 0xF);
  }
  return stickers;
}

struct PackedHash {
  std::size_t operator()(const Packed& p) const {
    std::size_t h = 0;
    for (const std::uint64_t word : p)
      h = h * 0x100000001B3ull ^ std::hash<std::uint64_t>{}(word);
    return h;
  }
};

bool eachFaceOneCode(const Stickers& stickers) {
  for (int face = 0; face < 6; ++face) {
    for (int p = 1; p < 9; ++p) {
      // A face counts as one code when its eight other stickers match its sticker 0.
      if (stickers[9 * face + p] != stickers[9 * face]) return false;
    }
  }
  return true;
}

class SearchModel {
 public:
  explicit SearchModel(const Stickers& start) {
    // The start is record 0, which storedCount does not count. Its map entry of index 0 lets
    // visited find it once storedCount reaches 1.
    result_.packedRecords.push_back(pack(start));
    firstRecord_.emplace(pack(start), 0);
  }

  ModelledSearch run() && {
    // With storedCount 0, the start is not yet visited, so it is stored again as record 1 and
    // becomes the first node.
    enter(unpack(result_.packedRecords[0]));
    while (!open_.empty() && !solved_) step();
    // Solved takes precedence over table full, and exhausted means the stack emptied.
    result_.outcome = solved_      ? SearchOutcome::kSolved
                      : tableFull_ ? SearchOutcome::kTableFull
                                   : SearchOutcome::kExhausted;
    return std::move(result_);
  }

 private:
  struct OpenNode {
    std::size_t record;
    std::size_t slot;
    int nextMove;
  };

  std::size_t storedCount() const { return result_.packedRecords.size() - 1; }

  // The smallest record holding the position is below storedCount exactly
  // when one of records 0 .. storedCount - 1 holds it.
  bool visited(const Packed& position) const {
    const auto found = firstRecord_.find(position);
    // The last stored record has index storedCount, so it is never compared, as rule 2 requires.
    return found != firstRecord_.end() && found->second < storedCount();
  }

  void enter(const Stickers& position) {
    // Only the flag is set here: the search goes on, and every later enter stops here too.
    if (storedCount() >= kModelTableLimit) {
      tableFull_ = true;
      return;
    }
    const Packed packed = pack(position);
    if (visited(packed)) return;
    result_.packedRecords.push_back(packed);
    // emplace leaves an existing key's index in place, so the map keeps the smallest record.
    firstRecord_.emplace(packed, storedCount());
    if (eachFaceOneCode(position)) {
      solved_ = true;  // the solved position takes no path slot
      return;
    }
    // The new node owns the record just stored and the next path slot, starting from move 0.
    open_.push_back({storedCount(), result_.path.size(), 0});
    result_.path.push_back(0);
  }

  void step() {
    OpenNode& node = open_.back();
    // The node is popped without clearing its slot, so the slot keeps 8, the last move it tried.
    if (node.nextMove == 9) {  // all nine moves tried: the slot keeps 8
      open_.pop_back();
      return;
    }
    const int move = node.nextMove++;
    result_.path[node.slot] = move;
    // Each move is applied to the node's own record, not to the child the previous move produced.
    enter(afterMove(unpack(result_.packedRecords[node.record]), move));
  }

  ModelledSearch result_;
  std::unordered_map<Packed, std::size_t, PackedHash> firstRecord_;
  std::vector<OpenNode> open_;
  bool solved_ = false;
  bool tableFull_ = false;
};

}  // namespace

Stickers ModelledSearch::record(std::size_t index) const {
  return unpack(packedRecords[index]);
}

ModelledSearch modelSearch(const Stickers& start) {
  return SearchModel(start).run();
}

}  // namespace vestrel::model
