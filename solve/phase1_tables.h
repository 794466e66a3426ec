#pragma once
// Phase 1's numbers and the cube's symmetries that keep the Top-Bottom axis,
// shared by the solver and by the program that computes phase 1's distance
// table when vestrel is built (solve/generator).
//
// Phase 1 brings a position into the group that Top and Bottom turns and
// half turns of the other faces make: every corner and edge unturned and the
// middle layer's edges in the middle layer. Three numbers say how far a
// position is from that group: the corners' turns (twist), the edges' flips
// (flip) and the set of slots the middle layer's edges are in (slice).
//
// A symmetry that keeps the Top-Bottom axis carries a position into one as
// far from the group. Flip and slice together are carried into flip and
// slice (a quarter turn about Top-Bottom changes which sticker of a middle
// layer edge is its reference sticker, so what it makes of the flips depends
// on where the middle layer's edges are), and the twist into a twist; so
// phase 1's distance table holds one row for each class of (flip, slice)
// pairs under the sixteen symmetries, 64,430 of them, and a column for
// each twist, carried along by the symmetry that takes the pair to its
// class's representative.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cube/index.h"
#include "solve/coordinates.h"
#include "solve/face_turns.h"
#include "solve/piece_map.h"

namespace vestrel::solve {

// The sixteen symmetries that keep the Top-Bottom axis: quarter turns about
// it, the half turn that exchanges Top and Bottom, and the mirror images of
// those. The first eight keep the Front-Back axis as well; they carry every
// edge's reference sticker to a reference sticker, so that the edges' flips
// alone say what the flips become.
inline constexpr int kSymmetries = 16;
inline constexpr int kAxisKeepingSymmetries = 8;

// Symmetry s is the mirror between Left and Right s / 2 % 2 times, then the
// half turn about Front-Back s / 4 % 2 times, then the quarter turn about
// Top-Bottom 2 * (s % 2) + s / 8 times: an even number of times for the
// first eight, which keep Front-Back.
std::array<PieceMap, kSymmetries> axisSymmetries();

// inverse[s]: the symmetry that undoes s.
std::array<int, kSymmetries> symmetryInverses(
    const std::array<PieceMap, kSymmetries>& symmetries);

// Flip and slice as one number, slice * kFlips + flip: 0 is the group.
inline constexpr int kFlipSlices = kFlips * kSlotSets;
// The classes of flip and slice under the sixteen symmetries.
inline constexpr int kFlipSliceClasses = 64430;
// Phase 1's distance table: [class * kTwists + twist], four entries a byte.
inline constexpr std::size_t kPhase1Entries =
    static_cast<std::size_t>(kFlipSliceClasses) * kTwists;
inline constexpr std::size_t kPhase1TableBytes = (kPhase1Entries + 3) / 4;

struct Phase1Tables {
  Phase1Tables(const std::array<PieceMap, kFaceTurns>& turnMaps,
               const std::array<PieceMap, kSymmetries>& symmetries);

  // [number * kFaceTurns + turn]
  std::vector<std::uint16_t> twistMove;
  std::vector<std::uint16_t> flipMove;
  std::vector<std::uint16_t> sliceMove;

  // What symmetry s makes of a number, [number * kSymmetries + s]. A flip
  // becomes flipConjugate of it, exclusive-or sliceFlips of the slice it
  // came with: the flips that s gives the edges of the middle layer,
  // wherever they are.
  std::vector<std::uint16_t> twistConjugate;
  std::vector<std::uint16_t> flipConjugate;
  std::vector<std::uint16_t> sliceFlips;
  std::vector<std::uint16_t> sliceConjugate;

  // For every flip and slice, 16 * class + s, where s carries it to its
  // class's representative, the least number of the class; the twist must
  // undergo s with it.
  std::vector<std::uint32_t> flipSliceClass;
  std::vector<std::uint32_t> representative;
  // Bit s set when symmetry s keeps the representative as it is.
  std::vector<std::uint16_t> keptBy;

  int conjugateFlipSlice(int flipSlice, int s) const {
    const int slice = flipSlice / kFlips;
    const int flip = flipSlice % kFlips;
    return sliceConjugate[at(slice * kSymmetries + s)] * kFlips +
           (flipConjugate[at(flip * kSymmetries + s)] ^
            sliceFlips[at(slice * kSymmetries + s)]);
  }
  int moveFlipSlice(int flipSlice, int turn) const {
    return sliceMove[at(flipSlice / kFlips * kFaceTurns + turn)] * kFlips +
           flipMove[at(flipSlice % kFlips * kFaceTurns + turn)];
  }
  // The entry of phase 1's distance table that holds the position.
  std::size_t entryOf(int twist, int flip, int slice) const {
    const std::uint32_t packed = flipSliceClass[at(slice * kFlips + flip)];
    return static_cast<std::size_t>(packed / kSymmetries) * kTwists +
           twistConjugate[at(twist * kSymmetries +
                             static_cast<int>(packed % kSymmetries))];
  }
};

// The distance of an entry of phase 1's distance table, taken modulo 3; the
// table holds four entries a byte, the first in the lowest two bits. In the
// near table below, 3 for an entry further than it reaches.
inline int phase1Mod3(const std::uint8_t* table, std::size_t entry) {
  return table[entry / 4] >> (2 * (entry % 4)) & 3;
}

// Phase 1's distance table as far as kPhase1NearMost turns from the group,
// laid out as the full table: an entry that near holds its distance modulo
// 3, a further one 3, which says "kPhase1Far turns or more". Found by
// breadth-first search forward from the group, which lists the entries of
// each distance as it finds them; the entries beyond are most of the table
// (94 %), and reaching them would take the full table's seconds. The page's
// solver builds it when it starts.
inline constexpr int kPhase1NearMost = 8;
// No position is further from phase 2's group.
inline constexpr int kMaxPhase1Turns = 12;
inline constexpr int kPhase1Far = kPhase1NearMost + 1;
inline constexpr int kPhase1Beyond = 3;
std::vector<std::uint8_t> nearPhase1Table(const Phase1Tables& p);

// The fewest turns that bring the position into phase 2's group, exactly,
// from either table: walked down it, a turn at a time to an entry one less
// modulo 3, until the group is reached (at most 12 turns). Beyond the near
// table's reach, kPhase1NearMost and the fewest turns that bring the
// position within it, found by trying every sequence of 1, 2, ... turns:
// a position 9 or more turns away is first within reach at exactly
// kPhase1NearMost, and phase 1 needs at most 12 turns, so at most 4 are
// tried, a few thousand entries in all.
int phase1DistanceIn(const Phase1Tables& p, const std::uint8_t* table,
                     int twist, int flip, int slice);

}  // namespace vestrel::solve
