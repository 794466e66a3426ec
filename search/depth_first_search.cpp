#include "search/depth_first_search.h"

#include "search/search_loop.h"

namespace vestrel {

SearchResult runSearch(const CubeState& start, SearchMemory& memory) {
  return runSearchWith<kAllTricks>(start, memory);
}

}  // namespace vestrel
