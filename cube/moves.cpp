#include "cube/moves.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "cube/move_cycles.h"

namespace vestrel {
namespace {

static_assert(std::endian::native == std::endian::little,
              "the nibble layout of a loaded word assumes little-endian");

// A move works on the record held in four 64-bit words (bytes 0-7, 8-15,
// 16-23 and 24-27). Every sticker it carries is one nibble to be lifted from
// one word and dropped into another at a fixed bit offset. At compile time
// the moved nibbles are grouped by (source word, destination word, shift), so
// that one shift-and-mask carries every nibble of a group; the result is a
// straight-line sequence of register operations with no loop and no table.
constexpr int kWords = 4;
static_assert(kWords * 8 >= kRecordBytes);

constexpr int wordOf(StickerIndex s) { return s / 16; }

constexpr int bitOf(StickerIndex s) {
  return 8 * ((s / 2) % 8) + (s % 2 == 0 ? 4 : 0);
}

struct NibbleGroup {
  int sourceWord = 0;
  int destinationWord = 0;
  int shift = 0;           // left shift; negative for a right shift
  std::uint64_t mask = 0;  // the destination nibbles, after the shift
};

struct MovePlan {
  std::uint64_t keep[kWords] = {~0ull, ~0ull, ~0ull, ~0ull};
  NibbleGroup groups[20] = {};
  int groupCount = 0;
};

constexpr MovePlan makePlan(MoveCode code) {
  MovePlan plan;
  for (StickerIndex from = 0; from < kStickerCount; ++from) {
    const StickerIndex to = moveDestination(code, from);
    if (to == from) continue;
    const NibbleGroup nibble{wordOf(from), wordOf(to), bitOf(to) - bitOf(from),
                             0xFull << bitOf(to)};
    plan.keep[nibble.destinationWord] &= ~nibble.mask;
    int g = 0;
    while (g < plan.groupCount &&
           (plan.groups[g].sourceWord != nibble.sourceWord ||
            plan.groups[g].destinationWord != nibble.destinationWord ||
            plan.groups[g].shift != nibble.shift)) {
      ++g;
    }
    if (g == plan.groupCount) {
      plan.groups[plan.groupCount++] = nibble;
    } else {
      plan.groups[g].mask |= nibble.mask;
    }
  }
  return plan;
}

template <MoveCode Code>
struct PlanFor {
  static constexpr MovePlan value = makePlan(Code);
};

constexpr std::uint64_t shifted(std::uint64_t word, int shift) {
  return shift >= 0 ? word << shift : word >> -shift;
}

template <MoveCode Code, std::size_t... G>
void carryGroups(const std::uint64_t (&in)[kWords],
                 std::uint64_t (&out)[kWords], std::index_sequence<G...>) {
  constexpr const MovePlan& plan = PlanFor<Code>::value;
  ((out[plan.groups[G].destinationWord] |=
    shifted(in[plan.groups[G].sourceWord], plan.groups[G].shift) &
    plan.groups[G].mask),
   ...);
}

template <MoveCode Code>
void applyPlannedMove(CubeState& position) {
  constexpr const MovePlan& plan = PlanFor<Code>::value;
  // Read and written in the record's own pieces (RecordWords), so that a
  // load never spans two earlier stores.
  const RecordWords words = wordsOf(position);
  const std::uint64_t in[kWords] = {words.first, words.second, words.third,
                                    words.last};
  std::uint64_t out[kWords] = {in[0] & plan.keep[0], in[1] & plan.keep[1],
                               in[2] & plan.keep[2], in[3] & plan.keep[3]};
  carryGroups<Code>(
      in, out, std::make_index_sequence<PlanFor<Code>::value.groupCount>{});
  setWords(position, RecordWords{out[0], out[1], out[2],
                                 static_cast<std::uint32_t>(out[3])});
}

}  // namespace

void applyMove(CubeState& position, MoveCode code) {
  switch (code) {
    case X0: applyPlannedMove<X0>(position); break;
    case X1: applyPlannedMove<X1>(position); break;
    case X2: applyPlannedMove<X2>(position); break;
    case Y0: applyPlannedMove<Y0>(position); break;
    case Y1: applyPlannedMove<Y1>(position); break;
    case Y2: applyPlannedMove<Y2>(position); break;
    case Z0: applyPlannedMove<Z0>(position); break;
    case Z1: applyPlannedMove<Z1>(position); break;
    case Z2: applyPlannedMove<Z2>(position); break;
    default: break;
  }
}

}  // namespace vestrel
