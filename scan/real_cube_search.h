#pragma once
// The cheapest real cube for given prices of reading each sticker as each
// class (scan/class_costs.h), found exactly, not greedily.
//
// The classes are read in the centre frame: class f is the colour of face
// f's centre, so every centre shows its own class and the scheme is the
// one the centres give. A real cube is then the judgement of
// cube/solvability.h: every corner slot holds one of the 8 corners and every
// edge slot one of the 12 edges, each once, turned any way, with the
// corners' twists adding up to whole turns, the edges' flips to an even
// number, and the two permutations of equal parity. Each piece placed and
// turned in a slot fixes the classes of that slot's stickers, so a real
// cube is an assignment of pieces to slots: one search over the subsets of
// pieces placed so far, the sum of turns and the parity so far (256 x 3 x 2
// states for the corners, 4096 x 2 x 2 for the edges) finds the cheapest
// for each parity, and a second pass backwards gives, for every sticker,
// the cheapest real cube in which it shows another class. That is the
// margin by which the pieces decide it.

#include "scan/class_costs.h"

namespace vestrel::scan {

struct RealCube {
  ClassReading classOf{};
  float cost = 0;
};

// The cheapest real cube.
RealCube cheapestRealCube(const ClassCosts& costs);

// For each sticker, the cheapest real cube in which it shows another
// class than in the cheapest, and which class it shows there. A centre
// has none (its class is its own): an infinite cost and class -1.
struct OtherReadings {
  std::array<float, kStickerCount> cost{};
  ClassReading classOf{};
};
OtherReadings otherReadings(const ClassCosts& costs, const RealCube& cheapest);

// Its cost alone, for comparing arrangements of the photos quickly.
float cheapestRealCubeCost(const ClassCosts& costs);

// A quick lower bound of that cost: the cheapest assignment of pieces to
// slots, each piece once, with the sums of turns and the parities free.
float realCubeCostBound(const ClassCosts& costs);

// The classes of a reading as a record: class f as colour code f + 1.
CubeState recordOf(const ClassReading& reading);

}  // namespace vestrel::scan
