#include "search/depth_first_search.h"

#include "cube/moves.h"
#include "search/state_table.h"

namespace vestrel {
namespace {

// The open nodes live in context.frames rather than on the machine stack,
// since the search can nest over a million nodes deep. frames[0..depth-1]
// are the nodes on the way down from the first one, deepest last.
struct OpenNodes {
  SearchContext& context;
  std::int32_t depth = 0;
};

enum class NodeOutcome { kRefused, kSolved, kExpanded };

// The visited test and the store of currentState: 0 when it is visited,
// else the record it was stored in.
template <VisitedMethod Method>
std::int32_t storeNew(SearchContext& context) {
  if constexpr (Method == VisitedMethod::kIndex) {
    return storeUnlessVisited(context, context.currentState);
  } else {
    if (isVisitedByScan(context, context.currentState)) return 0;
    return storeState(context, context.currentState);
  }
}

// Tests the position in currentState as a new node: the limit first, then
// the visited test, then it is stored and tested for solved. A node that
// passes takes a path slot, becomes the deepest open node and has its first
// move applied to currentState, ready to be tested as its first child.
template <VisitedMethod Method>
NodeOutcome enterNode(OpenNodes& open) {
  SearchContext& context = open.context;
  if (context.stateCount >= kStateLimit) {
    context.overflowFlag = 1;
    return NodeOutcome::kRefused;
  }
  const std::int32_t record = storeNew<Method>(context);
  if (record == 0) return NodeOutcome::kRefused;
  if (isSolved(context.currentState)) {
    context.solvedFlag = 1;
    return NodeOutcome::kSolved;
  }
  const std::uint32_t slot = context.pathCount++;
  context.path[slot] = X0;
  context.frames[open.depth++] = SearchFrame{record};
  // No reload before the first move: currentState still equals the record.
  applyMove(context.currentState, X0);
  return NodeOutcome::kExpanded;
}

// Moves the deepest open node on to its next move, closing the nodes that
// have tried all nine. The node's own record serves as its saved position.
// False when no node is left open.
bool advanceToNextChild(OpenNodes& open) {
  SearchContext& context = open.context;
  while (open.depth > 0) {
    const SearchFrame& node = context.frames[open.depth - 1];
    MoveCode& move = context.path[pathSlotOf(node)];
    if (move < kLastMove) {
      ++move;
      loadState(context, node.record);
      applyMove(context.currentState, move);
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
void closeAllAtFullTable(OpenNodes& open) {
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

template <VisitedMethod Method>
bool searchWith(SearchContext& context) {
  OpenNodes open{context};
  for (;;) {
    switch (enterNode<Method>(open)) {
      case NodeOutcome::kSolved:
        return true;
      case NodeOutcome::kExpanded:
        break;
      case NodeOutcome::kRefused:
        if (context.overflowFlag != 0) {
          closeAllAtFullTable(open);
          return false;
        }
        if (!advanceToNextChild(open)) return false;
        break;
    }
  }
}

}  // namespace

bool searchNode(SearchContext& context) {
  return context.index.allocated() ? searchWith<VisitedMethod::kIndex>(context)
                                   : searchWith<VisitedMethod::kScan>(context);
}

void runSearch(SearchContext& context) {
  loadState(context, 0);
  searchNode(context);
}

}  // namespace vestrel
