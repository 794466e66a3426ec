// The search against a literal recursive search on a run that fills the
// table. The literal search nests over a million calls deep, so it runs on a
// thread with a large stack of its own; it uses the same visited index, which
// the visited tests hold to the plain scan.

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstring>
#include <memory>

#include "cube/moves.h"
#include "search/depth_first_search.h"
#include "search/state_table.h"

namespace vestrel {
namespace {

// One node exactly as described: limit, visited, store, solved, path slot,
// then the nine moves with a reload from the node's own record before every
// move after the first.
bool literalSearchNode(SearchContext& context) {
  if (context.stateCount >= kStateLimit) {
    context.overflowFlag = 1;
    return false;
  }
  if (isVisited(context, context.currentState)) return false;
  const std::int32_t index = storeState(context, context.currentState);
  if (isSolved(context.currentState)) {
    context.solvedFlag = 1;
    return true;
  }
  const std::uint32_t slot = context.pathCount++;
  context.path[slot] = 0;
  for (MoveCode m = 0; m < kMoveCount; ++m) {
    if (m > 0) {
      ++context.path[slot];
      loadState(context, index);
    }
    applyMove(context.currentState, m);
    if (literalSearchNode(context)) return true;
  }
  return false;
}

void* runLiteralSearch(void* argument) {
  auto& context = *static_cast<SearchContext*>(argument);
  loadState(context, 0);
  literalSearchNode(context);
  return nullptr;
}

void runOnLargeStack(SearchContext& context) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // About 1,048,576 nested calls of a small frame.
  pthread_attr_setstacksize(&attributes, std::size_t{1} << 30);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, runLiteralSearch, &context), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

CubeState scrambledCube() {
  CubeState cube;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    setSticker(cube, s, static_cast<ColourCode>(s / kStickersPerFace + 1));
  }
  for (const MoveCode move : {Y0, X2, Z1, Y2, Z0, X1}) applyMove(cube, move);
  return cube;
}

TEST(SearchFullTable, MatchesTheLiteralRecursiveSearch) {
  const auto literal = createSearchContext();
  const auto actual = createSearchContext();
  ASSERT_TRUE(literal && actual);
  literal->table[0] = actual->table[0] = scrambledCube();

  runOnLargeStack(*literal);
  runSearch(*actual);

  ASSERT_EQ(literal->overflowFlag, 1);
  EXPECT_EQ(actual->overflowFlag, literal->overflowFlag);
  EXPECT_EQ(actual->solvedFlag, literal->solvedFlag);
  EXPECT_EQ(actual->stateCount, literal->stateCount);
  ASSERT_EQ(actual->pathCount, literal->pathCount);
  EXPECT_EQ(std::memcmp(actual->path.get(), literal->path.get(), literal->pathCount), 0);
  EXPECT_EQ(std::memcmp(actual->table.get(), literal->table.get(), kStateTableBytes), 0);
  EXPECT_EQ(actual->currentState, literal->currentState);
}

}  // namespace
}  // namespace vestrel
