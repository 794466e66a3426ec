#pragma once
// Zero-filled blocks for the search's large tables.
//
// On Linux a block is mapped on 2 MiB boundaries, in whole 2 MiB units, and
// marked for transparent huge pages; elsewhere it comes from calloc. Either
// way the pages come zeroed and cost memory only as they are touched.

#include <cstddef>
#include <memory>

namespace vestrel {

// A zero-filled block of bytes, or nullptr when the memory cannot be had.
void* allocateZeroedPages(std::size_t bytes);
// Gives back a block from allocateZeroedPages; bytes as asked there.
void releaseZeroedPages(void* block, std::size_t bytes);

struct ReleaseZeroedPages {
  std::size_t bytes = 0;
  void operator()(void* block) const { releaseZeroedPages(block, bytes); }
};

// count zero-filled objects of T, released when the pointer goes.
template <typename T>
using ZeroedBlock = std::unique_ptr<T[], ReleaseZeroedPages>;

template <typename T>
ZeroedBlock<T> allocateZeroedBlock(std::size_t count) {
  const std::size_t bytes = count * sizeof(T);
  return ZeroedBlock<T>(static_cast<T*>(allocateZeroedPages(bytes)),
                        ReleaseZeroedPages{bytes});
}

}  // namespace vestrel
