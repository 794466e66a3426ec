#pragma once
// The depth-first search over the positions the nine moves reach.

#include "search/search_context.h"

namespace vestrel {

// Searches from record 0 (the input cube). On return exactly one of these
// holds: solvedFlag is 1 (the open nodes' path slots hold the moves that lead
// to the solved position); overflowFlag is 1 (the table filled up); or both
// are 0 (every reachable position was expanded). Uses the index for the
// visited test when the context has one, the plain scan otherwise.
void runSearch(SearchContext& context);

// Searches the position in currentState and everything below it, trying the
// moves of every node in code order. True when a solved position was reached.
bool searchNode(SearchContext& context);

}  // namespace vestrel
