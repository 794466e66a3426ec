#include "search/zeroed_pages.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__linux__) && defined(MADV_HUGEPAGE)
#define VESTREL_LARGE_PAGES 1
#else
#define VESTREL_LARGE_PAGES 0
#endif

namespace vestrel {

#if VESTREL_LARGE_PAGES

namespace {

// A run that fills the table touches some 40 MiB of fresh memory, the index
// in random order: in 4 KiB pages, thousands of page faults and a TLB miss
// on most index probes; in 2 MiB pages a few dozen faults. Where the system
// hands out no huge pages the hint is ignored.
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

}  // namespace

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

}  // namespace vestrel
