#include "search/search_context.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__linux__) && defined(MADV_HUGEPAGE)
#define VESTREL_LARGE_PAGES 1
#else
#define VESTREL_LARGE_PAGES 0
#endif

namespace vestrel {
namespace {

#if VESTREL_LARGE_PAGES

// A run that fills the table touches some 40 MiB of fresh memory, the index
// in random order. In 4 KiB pages that is about 10,000 page faults, which
// cost more than the search itself, and a TLB miss on most index probes. So
// the blocks are mapped on 2 MiB boundaries, in whole 2 MiB units, and marked
// for transparent huge pages: about twenty faults. Where the system hands
// out no huge pages the hint is ignored, and the pages still come zeroed and
// only as they are touched.
constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

std::size_t inLargePages(std::size_t bytes) {
  return (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
}

// Maps one large page more than asked and gives back what lies outside the
// aligned part. bytes is a whole number of large pages.
void* mapAlignedPages(std::size_t bytes) {
  const std::size_t mapped = bytes + kLargePageBytes;
  void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  char* const start = static_cast<char*>(raw);
  const auto address = reinterpret_cast<std::uintptr_t>(start);
  const std::size_t head =
      (kLargePageBytes - address % kLargePageBytes) % kLargePageBytes;
  char* const aligned = start + head;
  if (head > 0) munmap(start, head);
  const std::size_t tail = mapped - head - bytes;
  if (tail > 0) munmap(aligned + bytes, tail);
  return aligned;
}

#endif

template <typename T>
Block<T> allocateBlock(std::size_t count) {
  const std::size_t bytes = count * sizeof(T);
  return Block<T>(static_cast<T*>(allocateZeroedPages(bytes)),
                  FreeBlock{bytes});
}

}  // namespace

#if VESTREL_LARGE_PAGES

void* allocateZeroedPages(std::size_t bytes) {
  const std::size_t rounded = inLargePages(bytes);
  void* block = mapAlignedPages(rounded);
  if (block != nullptr) madvise(block, rounded, MADV_HUGEPAGE);
  return block;
}

void releaseZeroedPages(void* block, std::size_t bytes) {
  if (block != nullptr) munmap(block, inLargePages(bytes));
}

#else

// calloc hands back zero pages without touching them, so a block costs
// memory only as the search fills it.
void* allocateZeroedPages(std::size_t bytes) { return std::calloc(bytes, 1); }

void releaseZeroedPages(void* block, std::size_t) { std::free(block); }

#endif

bool allocateSearchMemory(SearchContext& context, VisitedMethod method) {
  context.table = allocateBlock<CubeState>(kStateRecords);
  if (!context.table) return false;
  constexpr std::size_t kFrameCount = kStateLimit + 1;
  static_assert(kPathBytes % alignof(SearchFrame) == 0);
  context.path =
      allocateBlock<MoveCode>(kPathBytes + kFrameCount * sizeof(SearchFrame));
  if (!context.path) return false;
  context.frames =
      reinterpret_cast<SearchFrame*>(context.path.get() + kPathBytes);
  return method == VisitedMethod::kScan || context.index.allocate();
}

std::unique_ptr<SearchContext> createSearchContext(VisitedMethod method) {
  auto context = std::make_unique<SearchContext>();
  if (!allocateSearchMemory(*context, method)) return nullptr;
  return context;
}

}  // namespace vestrel
