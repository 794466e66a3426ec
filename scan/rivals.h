#pragma once
// What could be read instead of the chosen reading, and how much less
// likely each is: the margins that decide whether the resolver is sure.
//
// The light fitted to one reading favours it, and a whole photo's colours
// may shift together, so a rival is given a light of its own before it is
// compared: for each sticker of a small margin, the cheapest real cube in
// which it shows another class; and for each photo and each pair of close
// classes, the photo's two classes exchanged, refined into a real cube.
// Other arrangements of the photos are rivals too, each change beyond the
// chosen arrangement's counted at a price.

#include <optional>
#include <vector>

#include "scan/reading.h"
#include "scan/real_cube_search.h"

namespace vestrel::scan {

// The margin, in the prices' natural units, by which the chosen reading
// must beat every rival for the resolver to call it sure: the rival is
// then at least e^8 (some 3000) times less likely.
inline constexpr float kSureMargin = 8.0F;

// Another real cube in the chosen arrangement.
struct Alternative {
  RealCube cube;
  // Its likelihood in a light of its own, and by how much less likely
  // than the chosen cube it is, its evidence weighed (evidenceWeight).
  float likelihood = 0;
  float margin = 0;
  // The light fitted to it.
  LightFit fit;
  // The reading refined from it, when it was.
  std::optional<Reading> refined;
};

struct Alternatives {
  float chosen = 0;  // the chosen cube's likelihood, found as theirs
  std::vector<Alternative> cubes;
};

// The other real cubes near the chosen one, each in a light of its own,
// their margins weighed; others: the margins of the chosen cube's
// stickers in its own light (scan/real_cube_search.h).
Alternatives closeAlternatives(const Measured& measured, const Reading& chosen,
                               const OtherReadings& others);

// The reading of the alternative that fits better than the chosen one,
// when refining from it keeps it better and near the colours.
std::optional<Reading> betterReading(const Measured& measured,
                                     const Reading& chosen,
                                     const Alternatives& alternatives);

// What the colours' evidence between two readings of the cube (by the
// class each sticker shows, Reading::shown) is worth, 0 to 1: the least,
// over the stickers they read differently, of what the evidence between
// the two classes is worth. The light is only a gain per photo and
// channel, and an error of a unit in it moves a sample along the line
// between two classes d apart by about as much, which shifts the evidence
// the sample gives, about d^2 / 2 in the spread's units, by about d: a
// share of 2 / d of it may be the light's error rather than the colours'.
// Classes far apart keep nearly all their evidence, close ones little.
// Their distance is the least of their colours' in the light fitted to
// either reading or freely (Reading::freeDistance), and of their centres'
// samples': a wrong reading pushes the colours of two close classes
// apart, and a clipped centre may look farther than it is.
float evidenceWeight(const Measured& measured, const Reading& chosen,
                     const LightFit& otherFit, const ClassReading& otherShown);

// Another cube, by the class each sticker shows (Reading::shown), and how
// much less likely than the chosen one it is.
struct Rival {
  ClassReading shown{};
  float margin = 0;
};

// The other cubes that other arrangements of the photos give, less than
// kSureMargin less likely than the chosen cube, each change beyond the
// chosen arrangement's counted at kChangePrice. Another arrangement moves
// whole photos, which no error of the light explains: its evidence is not
// weighed.
std::vector<Rival> arrangementRivals(const Reading& chosen);

}  // namespace vestrel::scan
