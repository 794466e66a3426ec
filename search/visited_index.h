#pragma once
// An open-addressing hash index over the records of the state table.
//
// The index answers the visited test exactly as a linear scan over records
// 0 .. stateCount - 1 would: it keeps, for every distinct position stored,
// the smallest record number that holds it, so a position is "visited" when
// that number is below stateCount. The record stored last is therefore not
// found unless an earlier record holds the same position, and a position
// stored twice answers by its first copy.

#include <cstdint>
#include <memory>

#include "cube/cube_state.h"

namespace vestrel {

class VisitedIndex {
 public:
  // Room for every record of a table of kStateRecords, at most half full.
  static constexpr int kSlotBits = 21;
  static constexpr std::uint32_t kSlotCount = 1u << kSlotBits;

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

  // table is the state table whose records the index numbers.
  Probe probe(const CubeState* table, const CubeState& state) const;

  // The smallest record number indexed for state, or -1 if there is none.
  std::int32_t find(const CubeState* table, const CubeState& state) const {
    return probe(table, state).record;
  }

  // Indexes record in the slot that probe found empty. Nothing may have
  // been indexed since that probe.
  void fill(const Probe& probe, std::int32_t record) {
    slots_[probe.slot] = probe.tag | static_cast<std::uint32_t>(record);
  }

  // Indexes record number record of table unless an earlier record with the
  // same position is indexed already.
  void insert(const CubeState* table, std::int32_t record);

  static std::uint64_t hashOf(const CubeState& state);

 private:
  struct FreeSlots {
    void operator()(std::uint32_t* slots) const;
  };

  // A slot holds 0 when empty, otherwise (tag << 20) | record number. The
  // tag is 12 bits of the hash, never 0, so most slots of other positions are
  // passed over without reading their record from the table.
  static constexpr int kRecordBits = 20;
  static constexpr std::uint32_t kRecordMask = (1u << kRecordBits) - 1;

  static std::uint32_t tagOf(std::uint64_t hash);
  static std::uint32_t firstSlotOf(std::uint64_t hash);

  std::unique_ptr<std::uint32_t[], FreeSlots> slots_;
};

}  // namespace vestrel
