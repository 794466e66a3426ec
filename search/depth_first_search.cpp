#include "search/depth_first_search.h"

#include <cstddef>
#include <cstdint>

#include "cube/moves.h"
#include "search/limits.h"

namespace vestrel {
namespace {

// The search keeps its open nodes in memory.openRecords, not on the machine
// stack, since it can nest over a million nodes deep: openRecords[0 ..
// depth - 1] are the record numbers of the nodes on the way down from the
// start, deepest last. A node's path slot is its record number less one,
// since every node stores one record and, unless it is solved and ends the
// search, then takes one slot; the slot holds the move the node is trying.
//
// Besides the plain rules, the loop does three things, each because the
// benchmark shows that it pays (docs/performance.md):
// - While a visited test waits for its index slot from memory, the index
//   already fetches the slots of the positions that can be tested next: the
//   position's first child, which comes next whenever the position is new,
//   and, once the index has outgrown the cache, the parent's next child,
//   which comes next when it is refused. Both are worked out ahead.
// - A move turned four times gives the position back. When the four deepest
//   open nodes all try the same move, the position is the fourth-deepest
//   node's own, stored before its children: visited, without a walk.
// - Once the table is full every later node is refused, so the open nodes'
//   remaining moves can only bring each slot to 8: that is done at once.
class SearchLoop {
 public:
  explicit SearchLoop(SearchMemory& memory)
      : table_(memory.table.get()),
        path_(memory.path.get()),
        open_(memory.openRecords),
        index_(memory.index) {}
  SearchLoop(const SearchLoop&) = delete;
  SearchLoop& operator=(const SearchLoop&) = delete;

  SearchOutcome run(const CubeState& start) {
    copyRecord(table_[0], start);
    copyRecord(current_, start);
    hash_ = VisitedIndex::hashOf(start);
    // Record 0 is indexed first; nothing is visited before the first store,
    // so the start is stored again as record 1 (docs/report.md).
    index_.addRecord(table_, index_.lookUp(table_, table_[0], hash_), 0);
    for (;;) {
      switch (enterNode()) {
        case NodeOutcome::kSolved: return SearchOutcome::kSolved;
        case NodeOutcome::kExpanded: break;
        case NodeOutcome::kTableFull:
          closeAllOpenNodes();
          return SearchOutcome::kTableFull;
        case NodeOutcome::kRefused:
          if (!moveToNextChild()) return SearchOutcome::kExhausted;
          break;
      }
    }
  }

  std::int32_t storedCount() const { return storedCount_; }

 private:
  enum class NodeOutcome { kRefused, kSolved, kExpanded, kTableFull };

  // A position worked out before it is known to be needed: the child that
  // move makes of record parent.
  struct Guess {
    CubeState position{};
    std::uint64_t hash = 0;
    std::int32_t parent = -1;
    MoveCode move = 0;
  };

  // The current position as a new node: the limit, the visited test, the
  // store and the solved test. A node that passes takes its path slot,
  // becomes the deepest open node and gives way to its first child.
  NodeOutcome enterNode() {
    if (storedCount_ >= kTableLimit) return NodeOutcome::kTableFull;
    const std::int32_t record = storeUnlessVisited();
    if (record == 0) return NodeOutcome::kRefused;
    if (isSolved(current_)) return NodeOutcome::kSolved;
    path_[record - 1] = X0;
    open_[depth_++] = record;
    take(firstChild_);
    return NodeOutcome::kExpanded;
  }

  // 0 when the current position is visited, else the record it was stored
  // in. Works out the positions that may be tested next on the way.
  std::int32_t storeUnlessVisited() {
    nextSibling_.parent = -1;
    if (returnsToOpenNode()) {
      guessNextSibling();
      return 0;
    }
    // When the three deepest nodes all try X0, the first child (X0 once
    // more) is the third-deepest node's own position, refused without a
    // look: it need not be worked out.
    if (!firstChildReturns()) guess(firstChild_, current_, X0);
    if (index_.atFullSize()) guessNextSibling();
    const VisitedIndex::Probe probe = index_.lookUp(table_, current_, hash_);
    // Records 0 .. storedCount_ - 1: the record stored last is not compared,
    // a fixed rule (docs/report.md).
    if (probe.recordNumber >= 0 && probe.recordNumber < storedCount_) return 0;
    const std::int32_t record = ++storedCount_;
    copyRecord(table_[record], current_);
    index_.addRecord(table_, probe, record);
    return record;
  }

  // The deepest open node moves on to its next move, closing the nodes
  // that have tried all nine; false when none is left open. A node's own
  // record serves as its saved position.
  bool moveToNextChild() {
    while (depth_ > 0) {
      const std::int32_t record = open_[depth_ - 1];
      MoveCode& move = path_[record - 1];
      if (move < kLastMove) {
        ++move;
        if (nextSibling_.parent == record && nextSibling_.move == move) {
          take(nextSibling_);
        } else {
          copyRecord(current_, table_[record]);
          applyMove(current_, move);
          hash_ = VisitedIndex::hashOf(current_);
        }
        return true;
      }
      --depth_;
    }
    return false;
  }

  // Every slot keeps 8, as trying the remaining moves would leave it
  // (docs/report.md).
  void closeAllOpenNodes() {
    for (std::int32_t d = 0; d < depth_; ++d) path_[open_[d] - 1] = kLastMove;
    depth_ = 0;
  }

  // The move that an open node is trying, counted from the deepest (0).
  MoveCode moveOf(std::int32_t fromDeepest) const {
    return path_[open_[depth_ - 1 - fromDeepest] - 1];
  }

  bool returnsToOpenNode() const {
    if (depth_ < 4) return false;
    const MoveCode move = moveOf(0);
    return moveOf(1) == move && moveOf(2) == move && moveOf(3) == move;
  }

  bool firstChildReturns() const {
    return depth_ >= 3 && moveOf(0) == X0 && moveOf(1) == X0 && moveOf(2) == X0;
  }

  void guessNextSibling() {
    if (depth_ == 0) return;
    const std::int32_t parent = open_[depth_ - 1];
    const MoveCode move = path_[parent - 1];
    if (move == kLastMove) return;
    nextSibling_.parent = parent;
    guess(nextSibling_, table_[parent], static_cast<MoveCode>(move + 1));
  }

  void guess(Guess& next, const CubeState& from, MoveCode move) {
    copyRecord(next.position, from);
    applyMove(next.position, move);
    next.move = move;
    next.hash = VisitedIndex::hashOf(next.position);
    index_.prefetch(next.hash);
  }

  void take(const Guess& next) {
    copyRecord(current_, next.position);
    hash_ = next.hash;
  }

  CubeState* const table_;
  MoveCode* const path_;
  std::int32_t* const open_;
  VisitedIndex& index_;
  std::int32_t storedCount_ = 0;
  std::int32_t depth_ = 0;
  CubeState current_{};
  std::uint64_t hash_ = 0;
  Guess firstChild_;
  Guess nextSibling_;
};

}  // namespace

SearchResult runSearch(const CubeState& start, SearchMemory& memory) {
  SearchLoop loop(memory);
  const SearchOutcome outcome = loop.run(start);
  const auto stored = static_cast<std::size_t>(loop.storedCount());
  const std::size_t entries =
      stored - (outcome == SearchOutcome::kSolved ? 1 : 0);
  return {
      outcome, {memory.path.get(), entries}, {memory.table.get(), stored + 1}};
}

}  // namespace vestrel
