#include "search/depth_first_search.h"

#include <cstddef>
#include <span>
#include <utility>

#include "cube/moves.h"
#include "search/state_table.h"

namespace vestrel {
namespace {

// How a node's position meets the visited test and is stored. Both ways give
// the same answers; they differ in what they keep beside currentState.
//
// From the index: the position's hash, computed once for the walk and the
// store. And a walk that goes to memory waits some tens of nanoseconds, so
// while it waits the index already fetches the home slots of the positions
// that can be tested next. If the position turns out new (about three times
// in four) that is its first child, which is why the child is computed before
// the position's fate is known, and becomes the current position only if the
// position is expanded. If it is refused, the next one is its parent's next
// move; that guess costs a move of its own and pays only once the index has
// outgrown the cache, at its full size.
//
// The position being tested is not copied from one place to another as the
// search moves on: it stands in one of three records, and the search swaps
// which one is current. currentState is brought up to date when the search
// ends (settle), the only time anyone else looks at it.
class IndexTests {
 public:
  // The two spare records live outside the object: applyMove, out of line,
  // is handed them, and a record inside would make the compiler assume that
  // every member may have changed with it.
  IndexTests(SearchContext& context, CubeState (&spare)[2])
      : context_(context),
        current_(&context.currentState),
        hash_(VisitedIndex::hashOf(context.currentState)),
        firstChild_{&spare[0]},
        nextSibling_{&spare[1]} {}
  // Swaps which record is current, so there must be one of it.
  IndexTests(const IndexTests&) = delete;
  IndexTests& operator=(const IndexTests&) = delete;

  // The position being tested.
  const CubeState& current() const { return *current_; }

  // 0 when the position is visited, else the record it was stored in.
  // open holds the open nodes, the deepest last: the position is its child.
  std::int32_t storeUnlessVisited(std::span<const SearchFrame> open) {
    nextSibling_.record = -1;
    if (returnsToOpenNode(open)) {
      // Certainly visited, so the next position is the parent's next move.
      guessNextSibling(open.back());
      return 0;
    }
    if (firstChildReturns(open)) {
      // No move needed: the child is an open node's own position.
      copyRecord(*firstChild_.state,
                 context_.table[open[open.size() - 3].record]);
      firstChild_.hash = VisitedIndex::hashOf(*firstChild_.state);
    } else {
      guess(firstChild_, *current_, X0);
    }
    if (!open.empty() && context_.index.atFullSize()) {
      guessNextSibling(open.back());
    }
    return vestrel::storeUnlessVisited(context_, *current_, hash_);
  }

  // The position, just expanded, gives way to its first child: move X0,
  // with no reload since the position still equals the node's record.
  void moveToFirstChild() { take(firstChild_); }

  // The position of record with move applied becomes the current one.
  void moveTo(std::int32_t record, MoveCode move) {
    if (nextSibling_.record == record && nextSibling_.move == move) {
      take(nextSibling_);
      return;
    }
    copyRecord(*current_, context_.table[record]);
    applyMove(*current_, move);
    hash_ = VisitedIndex::hashOf(*current_);
  }

  // currentState holds the position tested last.
  void settle() {
    if (current_ != &context_.currentState) {
      copyRecord(context_.currentState, *current_);
    }
  }

 private:
  // A position worked out before it is known to be needed.
  struct Guess {
    CubeState* state;
    std::uint64_t hash = 0;
    std::int32_t record = -1;  // the record it was made from, if it matters
    MoveCode move = 0;
  };

  // A move turned four times gives the position back. When the deepest four
  // open nodes are all trying the same move, the position is therefore the
  // fourth-deepest node's own, which was stored before its children and so
  // lies in the visited range: the walk would only confirm it. Three in four
  // refused positions are of this kind.
  bool returnsToOpenNode(std::span<const SearchFrame> open) const {
    if (open.size() < 4) return false;
    const MoveCode move = moveOf(open, 0);
    return moveOf(open, 1) == move && moveOf(open, 2) == move &&
           moveOf(open, 3) == move;
  }

  // The same, seen from the position before it is expanded: when the
  // deepest three open nodes are all trying X0, the position's first child
  // (X0 again) is the third-deepest node's own.
  bool firstChildReturns(std::span<const SearchFrame> open) const {
    if (open.size() < 3) return false;
    return moveOf(open, 0) == X0 && moveOf(open, 1) == X0 &&
           moveOf(open, 2) == X0;
  }

  // The move that an open node is trying, counted from the deepest (0).
  MoveCode moveOf(std::span<const SearchFrame> open,
                  std::size_t fromDeepest) const {
    return context_.path[pathSlotOf(open[open.size() - 1 - fromDeepest])];
  }

  void guessNextSibling(const SearchFrame& parent) {
    const MoveCode move = context_.path[pathSlotOf(parent)];
    if (move == kLastMove) return;
    nextSibling_.record = parent.record;
    guess(nextSibling_, context_.table[parent.record],
          static_cast<MoveCode>(move + 1));
  }

  void guess(Guess& next, const CubeState& from, MoveCode move) {
    copyRecord(*next.state, from);
    applyMove(*next.state, move);
    next.move = move;
    next.hash = VisitedIndex::hashOf(*next.state);
    context_.index.prefetch(next.hash);
  }

  void take(Guess& next) {
    std::swap(current_, next.state);
    hash_ = next.hash;
  }

  SearchContext& context_;
  CubeState* current_;
  std::uint64_t hash_;
  Guess firstChild_;
  Guess nextSibling_;
};

// By the literal scan over the table, the reference the index agrees with.
class ScanTests {
 public:
  ScanTests(SearchContext& context, CubeState (&)[2]) : context_(context) {}

  const CubeState& current() const { return context_.currentState; }
  void settle() {}

  std::int32_t storeUnlessVisited(std::span<const SearchFrame>) {
    if (isVisitedByScan(context_, context_.currentState)) return 0;
    return storeState(context_, context_.currentState);
  }

  void moveToFirstChild() { applyMove(context_.currentState, X0); }

  void moveTo(std::int32_t record, MoveCode move) {
    loadState(context_, record);
    applyMove(context_.currentState, move);
  }

 private:
  SearchContext& context_;
};

// The open nodes live in context.frames rather than on the machine stack,
// since the search can nest over a million nodes deep. frames[0..depth-1]
// are the nodes on the way down from the first one, deepest last.
template <typename Tests>
struct OpenNodes {
  SearchContext& context;
  Tests tests;
  std::int32_t depth = 0;
};

enum class NodeOutcome { kRefused, kSolved, kExpanded };

// Tests the current position as a new node: the limit first, then the
// visited test, then it is stored and tested for solved. A node that passes
// takes a path slot, becomes the deepest open node and gives way to its
// first child, ready to be tested next.
template <typename Tests>
NodeOutcome enterNode(OpenNodes<Tests>& open) {
  SearchContext& context = open.context;
  if (context.stateCount >= kStateLimit) {
    context.overflowFlag = 1;
    return NodeOutcome::kRefused;
  }
  const std::int32_t record = open.tests.storeUnlessVisited(
      std::span<const SearchFrame>(context.frames,
                                   static_cast<std::size_t>(open.depth)));
  if (record == 0) return NodeOutcome::kRefused;
  if (isSolved(open.tests.current())) {
    context.solvedFlag = 1;
    return NodeOutcome::kSolved;
  }
  const std::uint32_t slot = context.pathCount++;
  context.path[slot] = X0;
  context.frames[open.depth++] = SearchFrame{record};
  open.tests.moveToFirstChild();
  return NodeOutcome::kExpanded;
}

// Moves the deepest open node on to its next move, closing the nodes that
// have tried all nine. The node's own record serves as its saved position.
// False when no node is left open.
template <typename Tests>
bool advanceToNextChild(OpenNodes<Tests>& open) {
  SearchContext& context = open.context;
  while (open.depth > 0) {
    const SearchFrame& node = context.frames[open.depth - 1];
    MoveCode& move = context.path[pathSlotOf(node)];
    if (move < kLastMove) {
      ++move;
      open.tests.moveTo(node.record, move);
      return true;
    }
    --open.depth;
  }
  return false;
}

// Once the table is full every later node is refused at its limit test, so
// the open nodes' remaining moves can only bring each slot to 8 and leave in
// currentState the last child tried: move 8 from the shallowest node that had
// moves left. That outcome is set directly instead of trying each move.
template <typename Tests>
void closeAllAtFullTable(OpenNodes<Tests>& open) {
  SearchContext& context = open.context;
  std::int32_t lastToMove = -1;
  for (std::int32_t d = open.depth - 1; d >= 0; --d) {
    MoveCode& move = context.path[pathSlotOf(context.frames[d])];
    if (move < kLastMove) {
      move = kLastMove;
      lastToMove = d;
    }
  }
  if (lastToMove >= 0) {
    loadState(context, context.frames[lastToMove].record);
    applyMove(context.currentState, kLastMove);
  }
  open.depth = 0;
}

template <typename Tests>
bool searchWith(SearchContext& context) {
  CubeState spare[2]{};
  OpenNodes<Tests> open{context, Tests(context, spare)};
  for (;;) {
    switch (enterNode(open)) {
      case NodeOutcome::kSolved:
        open.tests.settle();
        return true;
      case NodeOutcome::kExpanded:
        break;
      case NodeOutcome::kRefused:
        if (context.overflowFlag != 0) {
          open.tests.settle();
          closeAllAtFullTable(open);
          return false;
        }
        if (!advanceToNextChild(open)) {
          open.tests.settle();
          return false;
        }
        break;
    }
  }
}

}  // namespace

bool searchNode(SearchContext& context) {
  return context.index.allocated() ? searchWith<IndexTests>(context)
                                   : searchWith<ScanTests>(context);
}

void runSearch(SearchContext& context) {
  loadState(context, 0);
  searchNode(context);
}

}  // namespace vestrel
