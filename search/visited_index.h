#pragma once
// An open-addressing hash index over the records of the search's table, which
// answers the search's visited test without a scan.
//
// For every distinct position stored, the index keeps the smallest record
// number that holds it. A position is visited when that number is below the
// search's storedCount: the record stored last is then not found unless an
// earlier record holds the same position (a fixed rule: docs/report.md), and
// a position stored twice answers by its first copy.
//
// Records are added in the order the table stores them, 0, 1, 2, ... The
// index starts at 1 MiB and takes its full 8 MiB, room for every record of
// the table, once it is half full, re-indexing the records so far straight
// from the table: a search that ends after some tens of thousands of
// positions probes a block that stays in the cache. Both sizes live at the
// front of one block, so growing allocates nothing.

#include <cstdint>

#include "cube/cube_state.h"
#include "search/limits.h"
#include "search/zeroed_pages.h"

namespace vestrel {

class VisitedIndex {
 public:
  // The full size: room for every record of a table of kTableRecords.
  static constexpr int kSlotBits = 21;
  static constexpr std::uint32_t kSlotCount = 1u << kSlotBits;
  // The first size: 1 MiB.
  static constexpr int kFirstSlotBits = 18;

  // Where a position stands in the index, from one walk along its probe
  // sequence: the smallest record number indexed for it or, when there is
  // none, the empty slot that ended the walk, where it would be indexed.
  struct Probe {
    std::int32_t recordNumber;  // -1 when the position is not indexed
    std::uint32_t slot;         // the empty slot, when recordNumber is -1
    std::uint32_t tag;          // the position's tag, in place in a slot entry
  };

  // Allocates the slots, empty, at the first size; false when the memory
  // cannot be had.
  bool allocate();

  // Grown to its full size: 8 MiB, far more than the cache holds.
  bool atFullSize() const { return slotBits_ == kSlotBits; }

  // table is the table whose records the index numbers; hash is
  // hashOf(position).
  inline Probe lookUp(const CubeState* table, const CubeState& position,
                      std::uint64_t hash) const;

  // Record number record of table, the one after the record added last (0
  // first), holds the position that probe looked up, with nothing added
  // since. It is indexed in probe's empty slot, unless the probe found an
  // earlier record with that position.
  inline void addRecord(const CubeState* table, const Probe& probe,
                        std::int32_t record);

  // Starts fetching the slot where the walk for a position with this hash
  // begins, so that a lookUp made soon after need not wait for memory.
  void prefetch(std::uint64_t hash) const {
#if defined(__GNUC__)
    __builtin_prefetch(&slots_[homeSlotOf(hash)]);
#else
    static_cast<void>(hash);
#endif
  }

  inline static std::uint64_t hashOf(const CubeState& position);

 private:
  // A slot holds 0 when empty, otherwise (tag << 20) | record number. The
  // tag is 12 bits of the hash, never 0, so most slots of other positions are
  // passed over without reading their record from the table.
  static constexpr int kRecordBits = 20;
  static constexpr std::uint32_t kRecordMask = (1u << kRecordBits) - 1;
  static constexpr int kTagBits = 12;
  static constexpr std::uint32_t kTagMask = (1u << kTagBits) - 1;

  static std::uint32_t tagOf(std::uint64_t hash) {
    const auto tag = static_cast<std::uint32_t>(hash & kTagMask);
    return tag == 0 ? 1 : tag;
  }

  std::uint32_t slotCount() const { return 1u << slotBits_; }
  // The home slot comes from the top bits of the hash, the tag from the
  // bottom ones, so the two stay independent at every size.
  std::uint32_t homeSlotOf(std::uint64_t hash) const {
    return static_cast<std::uint32_t>(hash >> (64 - slotBits_));
  }
  void takeSlot(const Probe& probe, std::int32_t record) {
    slots_[probe.slot] = probe.tag | static_cast<std::uint32_t>(record);
    ++positions_;
  }
  void growToFullSize(const CubeState* table, std::int32_t lastRecord);

  ZeroedBlock<std::uint32_t> slots_;
  int slotBits_ = kFirstSlotBits;
  std::uint32_t positions_ = 0;  // distinct positions indexed

  // The sizes follow from the table's: change kTableRecords and these say
  // what else must change, instead of the index corrupting silently.
  static_assert(kTableLimit <= static_cast<std::int32_t>(kRecordMask),
                "every record number of the table fits a slot's record bits");
  static_assert(kRecordBits + kTagBits <= 32,
                "a tag and a record number share one 32-bit slot");
  static_assert(static_cast<std::uint32_t>(kTableRecords) <= kSlotCount / 2,
                "at full size the index is at most half full, so every walk "
                "meets an empty slot and stays short");
  static_assert(kFirstSlotBits < kSlotBits,
                "the first size is the smaller and grows into the full one");
  static_assert(kSlotBits + kTagBits <= 64,
                "home slot and tag come from separate bits of the hash");
};

// The visited test runs for every position the search meets, so the walk
// and the addition are inline in the search's loop.

std::uint64_t VisitedIndex::hashOf(const CubeState& position) {
  // The four words are multiplied independently, so the slot's address is
  // ready a few cycles after the words are; the top bits of each product
  // depend on every bit of its word, and folding the top half down gives the
  // tag bits from the whole record too.
  const RecordWords words = wordsOf(position);
  const std::uint64_t h = (words.first * 0x9E3779B97F4A7C15ull) ^
                          (words.second * 0xC2B2AE3D27D4EB4Full) ^
                          (words.third * 0x165667B19E3779F9ull) ^
                          (words.last * 0xD6E8FEB86659FD93ull);
  return h ^ (h >> 32);
}

VisitedIndex::Probe VisitedIndex::lookUp(const CubeState* table,
                                         const CubeState& position,
                                         std::uint64_t hash) const {
  const std::uint32_t tag = tagOf(hash) << kRecordBits;
  const std::uint32_t lastSlot = slotCount() - 1;
  for (std::uint32_t slot = homeSlotOf(hash);; slot = (slot + 1) & lastSlot) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0) return Probe{-1, slot, tag};
    if ((entry & ~kRecordMask) == tag) {
      const auto record = static_cast<std::int32_t>(entry & kRecordMask);
      if (sameRecord(table[record], position)) return Probe{record, slot, tag};
    }
  }
}

void VisitedIndex::addRecord(const CubeState* table, const Probe& probe,
                             std::int32_t record) {
  if (probe.recordNumber >= 0) return;
  takeSlot(probe, record);
  if (2 * positions_ > slotCount() && !atFullSize()) {
    growToFullSize(table, record);
  }
}

}  // namespace vestrel
