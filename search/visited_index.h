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

  // Allocates the slots once; false when the memory cannot be had.
  bool allocate();
  bool allocated() const { return slots_ != nullptr; }

  // The smallest record number indexed for state, or -1 if there is none.
  // table is the state table whose records the index numbers.
  std::int32_t find(const CubeState* table, const CubeState& state) const;

  // Indexes record number record of table unless an earlier record with the
  // same position is indexed already.
  void insert(const CubeState* table, std::int32_t record);

  static std::uint64_t hashOf(const CubeState& state);

 private:
  struct FreeDeleter {
    void operator()(std::uint32_t* p) const;
  };

  // A slot holds 0 when empty, otherwise (tag << 20) | record number. The
  // tag is 12 bits of the hash, never 0, so most slots of other positions are
  // passed over without reading their record from the table.
  static constexpr int kRecordBits = 20;
  static constexpr std::uint32_t kRecordMask = (1u << kRecordBits) - 1;

  static std::uint32_t tagOf(std::uint64_t hash);
  static std::uint32_t firstSlotOf(std::uint64_t hash);

  std::unique_ptr<std::uint32_t[], FreeDeleter> slots_;
};

}  // namespace vestrel
