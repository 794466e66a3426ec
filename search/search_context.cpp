#include "search/search_context.h"

#include <new>

namespace vestrel {
namespace {

template <typename T>
Block<T> allocateBlock(std::size_t count, bool zeroed) {
  void* p = zeroed ? std::calloc(count, sizeof(T)) : std::malloc(count * sizeof(T));
  return Block<T>(static_cast<T*>(p));
}

}  // namespace

std::unique_ptr<SearchContext> createSearchContext(VisitedMethod method) {
  std::unique_ptr<SearchContext> context(new (std::nothrow) SearchContext);
  if (!context) return nullptr;
  // calloc hands back zero pages without touching them, so the table costs
  // memory only as the search fills it.
  context->table = allocateBlock<CubeState>(kStateRecords, true);
  if (!context->table) return nullptr;
  context->path = allocateBlock<MoveCode>(kPathBytes, false);
  if (!context->path) return nullptr;
  context->frames = allocateBlock<SearchFrame>(kStateLimit + 1, false);
  if (!context->frames) return nullptr;
  if (method == VisitedMethod::kIndex && !context->index.allocate()) {
    return nullptr;
  }
  return context;
}

}  // namespace vestrel
