#pragma once
// An open-addressing hash index over the records of the state table.
//
// The index answers the visited test exactly as a linear scan over records
// 0 .. stateCount - 1 would: it keeps, for every distinct position stored,
// the smallest record number that holds it, so a position is "visited" when
// that number is below stateCount. The record stored last is therefore not
// found unless an earlier record holds the same position, and a position
// stored twice answers by its first copy.
//
// The index starts at 1 MiB and takes its full 8 MiB, room for every record
// of the table, once it is half full: a search that ends after some tens of
// thousands of positions then probes a block that stays in the cache. Both
// sizes live at the front of the one block, so growing allocates nothing.
// While records are offered in order, 0, 1, 2, ..., as the table stores
// them, growing re-indexes them straight from the table; a record offered
// out of order makes the index take its full size at once.

#include <cstdint>
#include <memory>

#include "cube/cube_state.h"

namespace vestrel {

class VisitedIndex {
 public:
  // The full size: room for every record of a table of kStateRecords.
  static constexpr int kSlotBits = 21;
  static constexpr std::uint32_t kSlotCount = 1u << kSlotBits;
  // The first size: 1 MiB.
  static constexpr int kFirstSlotBits = 18;

  // Where a position stands in the index, from one walk along its probe
  // sequence: the smallest record number indexed for it or, when there is
  // none, the empty slot that ended the walk, where it would be indexed.
  struct Probe {
    std::int32_t record;  // -1 when the position is not indexed
    std::uint32_t slot;   // the empty slot, when record is -1
    std::uint32_t tag;    // the position's tag, in place in a slot entry
  };

  // Allocates the slots once; false when the memory cannot be had.
  bool allocate();
  bool allocated() const { return slots_ != nullptr; }
  // Grown to its full size: 8 MiB, far more than the cache holds.
  bool atFullSize() const { return slotBits_ == kSlotBits; }

  // table is the state table whose records the index numbers; hash is
  // hashOf(state), when the caller has it already.
  inline Probe probe(const CubeState* table, const CubeState& state,
                     std::uint64_t hash) const;
  Probe probe(const CubeState* table, const CubeState& state) const {
    return probe(table, state, hashOf(state));
  }

  // Starts fetching the slot where the walk for a position with this hash
  // begins, so that a probe made soon after need not wait for memory.
  void prefetch(std::uint64_t hash) const {
#if defined(__GNUC__)
    __builtin_prefetch(&slots_[homeSlotOf(hash)]);
#else
    static_cast<void>(hash);
#endif
  }

  // The smallest record number indexed for state, or -1 if there is none.
  std::int32_t find(const CubeState* table, const CubeState& state) const {
    return probe(table, state).record;
  }

  // Offers record number record of table, whose position probe looked up
  // with nothing offered since: it is indexed in the empty slot the probe
  // found, unless the probe found an earlier record with that position.
  inline void add(const CubeState* table, const Probe& probe,
                  std::int32_t record);

  // Indexes record number record of table unless an earlier record with the
  // same position is indexed already.
  void insert(const CubeState* table, std::int32_t record) {
    add(table, probe(table, table[record]), record);
  }

  inline static std::uint64_t hashOf(const CubeState& state);

 private:
  struct FreeSlots {
    void operator()(std::uint32_t* slots) const;
  };

  // A slot holds 0 when empty, otherwise (tag << 20) | record number. The
  // tag is 12 bits of the hash, never 0, so most slots of other positions are
  // passed over without reading their record from the table.
  static constexpr int kRecordBits = 20;
  static constexpr std::uint32_t kRecordMask = (1u << kRecordBits) - 1;

  static std::uint32_t tagOf(std::uint64_t hash) {
    const auto tag = static_cast<std::uint32_t>(hash & 0xFFF);
    return tag == 0 ? 1 : tag;
  }

  std::uint32_t slotCount() const { return 1u << slotBits_; }
  // The home slot comes from the top bits of the hash, the tag from the
  // bottom ones, so the two stay independent at every size.
  std::uint32_t homeSlotOf(std::uint64_t hash) const {
    return static_cast<std::uint32_t>(hash >> (64 - slotBits_));
  }
  void fill(const Probe& probe, std::int32_t record) {
    slots_[probe.slot] = probe.tag | static_cast<std::uint32_t>(record);
    ++positions_;
  }
  void addOutOfOrder(const CubeState* table, std::int32_t record);
  void growToFullSize(const CubeState* table);

  std::unique_ptr<std::uint32_t[], FreeSlots> slots_;
  int slotBits_ = kFirstSlotBits;
  std::uint32_t positions_ = 0;  // distinct positions indexed
  // Records 0 .. nextRecord_ - 1 have been offered, in that order.
  std::int32_t nextRecord_ = 0;
};

// The visited test runs for every position the search meets, so the walk
// and the offer are inline in the search's loop.

std::uint64_t VisitedIndex::hashOf(const CubeState& state) {
  // The four words are multiplied independently, so the slot's address is
  // ready a few cycles after the words are; the top bits of each product
  // depend on every bit of its word, and folding the top half down gives the
  // tag bits from the whole record too.
  const RecordWords words = wordsOf(state);
  const std::uint64_t h = (words.first * 0x9E3779B97F4A7C15ull) ^
                          (words.second * 0xC2B2AE3D27D4EB4Full) ^
                          (words.third * 0x165667B19E3779F9ull) ^
                          (words.last * 0xD6E8FEB86659FD93ull);
  return h ^ (h >> 32);
}

VisitedIndex::Probe VisitedIndex::probe(const CubeState* table,
                                        const CubeState& state,
                                        std::uint64_t hash) const {
  const std::uint32_t tag = tagOf(hash) << kRecordBits;
  const std::uint32_t lastSlot = slotCount() - 1;
  for (std::uint32_t slot = homeSlotOf(hash);; slot = (slot + 1) & lastSlot) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0) return Probe{-1, slot, tag};
    if ((entry & ~kRecordMask) == tag) {
      const auto record = static_cast<std::int32_t>(entry & kRecordMask);
      if (sameRecord(table[record], state)) return Probe{record, slot, tag};
    }
  }
}

void VisitedIndex::add(const CubeState* table, const Probe& probe,
                       std::int32_t record) {
  if (record != nextRecord_ && !atFullSize()) {
    addOutOfOrder(table, record);
    return;
  }
  nextRecord_ = record + 1;
  if (probe.record >= 0) return;
  fill(probe, record);
  if (2 * positions_ > slotCount() && !atFullSize()) growToFullSize(table);
}

}  // namespace vestrel
