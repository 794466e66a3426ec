// The photo reader over rendered photo sets (bench/photos/render-sets.mjs;
// scripts/bench-scan-photos.sh renders them and runs this): each set's six
// photos decoded, a face found in each, the 54 colours resolved into a
// cube, the cube held to the set's truth. A plain program, which no test
// runs.
//
//   vestrel_scan_photo_bench cubes N SEED
//     N real cubes, each as likely as any other, in the scheme of
//     examples/cub0.txt turned to a random one of its 24 orientations: one
//     a line, 54 colour codes 1 to 6, for render-sets.mjs.
//   vestrel_scan_photo_bench read DIR
//     Reads every set in DIR and reports, by class and by condition, how
//     many read right and sure, right but unsure, wrong but unsure, wrong
//     but SURE (the failure that must not happen), not as a real cube, and
//     with a face not found; how the faces were found; what colours were
//     taken for what; the time per set. Each set not read right and sure
//     is listed.
//   vestrel_scan_photo_bench expected SETDIR
//     The cube file of the set's truth, named by vestrel's naming rule, as
//     scan::cubeFileText writes it: a golden case's stdout.txt.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cube/pieces.h"
#include "photo_sets.h"
#include "scan/cube_file_text.h"
#include "scan/face_finder.h"
#include "scan/image.h"
#include "scan/resolve.h"
#include "support/cube_builders.h"
#include "support/cube_model.h"
#include "support/find_error.h"
#include "support/random_positions.h"

namespace {

using namespace vestrel;
using bench::PhotoTruth;
using bench::SetTruth;
using photos::cellError;
using photos::cornerError;
using Clock = std::chrono::steady_clock;

// ---- cubes -------------------------------------------------------------

// The scheme of examples/cub0.txt: Front Pk, Back Rd, Top Bk, Bottom Be,
// Left Yw, Right Gn.
constexpr cubes::Scheme kExampleScheme = {5, 6, 2, 1, 4, 3};

int writeCubes(int count, unsigned seed) {
  std::mt19937 rng(seed);
  for (int i = 0; i < count; ++i) {
    auto stickers = positions::stickersOf(positions::randomArrangement(rng),
                                          kExampleScheme);
    // The whole cube turned: the three layers of an axis together, 24 times
    // at random, which leaves each of the 24 orientations about as likely.
    for (int turn = 0; turn < 24; ++turn) {
      const int axis = static_cast<int>(rng() % 3);
      for (int layer = 0; layer < 3; ++layer)
        stickers = model::afterMove(stickers, 3 * axis + layer);
    }
    for (int code : stickers) std::printf("%d", code);
    std::printf("\n");
  }
  return 0;
}

// ---- reading a set -----------------------------------------------------

enum class Outcome {
  kRightSure,
  kRightUnsure,
  kWrongUnsure,
  kWrongSure,
  kNotReal,
  kNotFound,
};

constexpr std::array<const char*, 6> kOutcomeNames = {
    "right sure", "right unsure", "wrong unsure",
    "WRONG SURE", "not real",     "not found"};

struct SetReading {
  std::array<scan::FoundFace, kFaceCount> faces;
  std::string problem;  // a photo that could not be decoded
  scan::Resolution resolution;
  Outcome outcome = Outcome::kNotFound;
  bool namedRight = false;
  double decodeMs = 0;
  double findMs = 0;
  double resolveMs = 0;
};

double since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start)
      .count();
}

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

SetReading readSet(const std::filesystem::path& folder, const SetTruth& t) {
  SetReading r;
  scan::CubeSamples samples{};
  bool allFound = true;
  for (std::size_t f = 0; f < kFaceCount; ++f) {
    const auto bytes = fileBytes(folder / t.photos[f].file);
    auto start = Clock::now();
    const auto decoded = scan::decodeImage(bytes);
    r.decodeMs += since(start);
    if (!decoded.image) {
      r.problem = t.photos[f].file + ": " + decoded.problem;
      return r;
    }
    start = Clock::now();
    r.faces[f] = scan::findFace(decoded.image->view());
    r.findMs += since(start);
    samples[f] = r.faces[f].colours;
    allFound = allFound && r.faces[f].found;
  }
  if (!allFound) return r;
  const auto start = Clock::now();
  r.resolution = scan::resolveCube(samples);
  r.resolveMs = since(start);
  const bool real = r.resolution.problem == scan::ScanProblem::kNone;
  const bool right = real && bench::sameClasses(r.resolution.cube, t);
  r.namedRight = right && r.resolution.cube == t.named;
  r.outcome = !real                        ? Outcome::kNotReal
              : right && r.resolution.sure ? Outcome::kRightSure
              : right                      ? Outcome::kRightUnsure
              : r.resolution.sure          ? Outcome::kWrongSure
                                           : Outcome::kWrongUnsure;
  return r;
}

// Whether the photos were read as given but for those the truth says were
// given turned, each turned back by as much.
bool arrangedAsTruth(const SetReading& r, const SetTruth& t) {
  if (r.outcome == Outcome::kNotFound) return true;
  const scan::PhotoArrangement& a = r.resolution.arrangement;
  for (std::size_t f = 0; f < kFaceCount; ++f) {
    if (a.photoAt[f] != static_cast<FaceIndex>(f) ||
        a.turnOf[f] != t.photos[f].quarterTurns % 4)
      return false;
  }
  return true;
}

// ---- how a face was found ----------------------------------------------

enum class Find { kRight, kLoose, kNotFound, kWrong };

// The face's corners as the photo shows them: top left, top right, bottom
// right, bottom left in the picture, for a photo given turned too.
scan::Corners shownCorners(const PhotoTruth& truth) {
  scan::Corners shown{};
  for (std::size_t k = 0; k < 4; ++k)
    shown[k] =
        truth.corners[(k + 4 -
                       static_cast<std::size_t>(truth.quarterTurns % 4)) %
                      4];
  return shown;
}

Find findOutcome(const scan::FoundFace& face, const PhotoTruth& truth) {
  if (!face.found) return Find::kNotFound;
  const scan::Corners corners = shownCorners(truth);
  if (cornerError(face.corners, corners) <= 0.06) return Find::kRight;
  if (cellError(face.corners, corners) <= 0.25) return Find::kLoose;
  return Find::kWrong;
}

// ---- tallies -------------------------------------------------------------

std::string bucket(const char* name, double value,
                   std::initializer_list<double> edges) {
  char label[64];
  double low = 0;
  bool first = true;
  for (double edge : edges) {
    if (value < edge) {
      if (first) {
        std::snprintf(label, sizeof label, "%s <%g", name, edge);
      } else {
        std::snprintf(label, sizeof label, "%s %g..%g", name, low, edge);
      }
      return label;
    }
    low = edge;
    first = false;
  }
  std::snprintf(label, sizeof label, "%s >=%g", name, low);
  return label;
}

// The condition's name and a count, the counts from most on together,
// e.g. "photos with a highlight: 3+".
std::string countKey(const std::string& name, int count, int most) {
  return name + ": " + std::to_string(std::min(count, most)) +
         (count >= most ? "+" : "");
}

// How far the photo's light is from white: the largest share by which red
// or blue differs from green.
double castStrength(const PhotoTruth& p) {
  return std::max(std::abs(p.cast[0] / p.cast[1] - 1),
                  std::abs(p.cast[2] / p.cast[1] - 1));
}

std::vector<std::string> setKeys(const SetTruth& t) {
  std::vector<std::string> keys = {
      "all", "scheme " + t.scheme, "body " + t.body,
      t.scheme + " colours on a " + t.body + " body",
      "size " + std::to_string(t.width) + "x" + std::to_string(t.height)};
  int highlighted = 0;
  int mostBodyColoured = 0;
  for (const PhotoTruth& p : t.photos) {
    if (p.highlight > 0) ++highlighted;
    mostBodyColoured = std::max(mostBodyColoured, p.bodyColoured);
  }
  keys.push_back(countKey("photos with a highlight", highlighted, 3));
  keys.push_back("background " + t.photos[0].surface);
  keys.push_back(countKey("most body-coloured on a face", mostBodyColoured, 5));
  for (const auto& h : t.harder) keys.push_back("harder: " + h);
  if (!t.closePair.empty())
    keys.push_back(bucket(("close " + t.closePair + " gap").c_str(), t.closeGap,
                          {20, 30}));
  return keys;
}

std::vector<std::string> photoKeys(const PhotoTruth& p, const SetTruth& t) {
  std::vector<std::string> keys = {
      "all",
      bucket("share", p.share, {0.2, 0.35, 0.5, 0.65, 0.8, 0.95}),
      bucket("|turn|", std::abs(p.turn), {10, 20, 25.5}),
      bucket("tilt", p.tilt, {10, 20, 25.5}),
      bucket("cast", castStrength(p), {0.1, 0.2, 0.3}),
      bucket("exposure", p.exposure, {0.45, 0.6, 0.9}),
      p.highlight > 0 ? bucket("highlight", p.highlight, {0.35})
                      : "no highlight",
      "body " + t.body,
      countKey("body-coloured stickers", p.bodyColoured, 5),
      bucket("JPEG quality", p.quality, {75, 85}),
      "face " + p.face,
      p.surface == "tiles" ? bucket("tiles, stickers wide", p.tile, {1, 2})
                           : "background " + p.surface,
      bucket("clutter", p.clutter, {10, 25}),
  };
  for (const auto& h : p.harder) keys.push_back("harder: " + h);
  return keys;
}

struct SetTally {
  std::array<int, 6> outcomes{};
  int namedRight = 0;
};

struct FindTally {
  std::array<int, 4> finds{};
};

struct Report {
  std::map<std::string, std::map<std::string, SetTally>> sets;    // by class
  std::map<std::string, std::map<std::string, FindTally>> finds;  // by class
  std::map<std::string, std::map<std::string, int>> confusions;   // by class
  std::map<std::string, std::map<std::string, int>> misses;       // by class
  std::vector<double> setMs;
  double decodeMs = 0;
  double findMs = 0;
  double resolveMs = 0;
  int read = 0;
};

// The truth's word of each colour code the reading gave the centres.
std::string wordOfCode(const SetReading& r, const SetTruth& t,
                       ColourCode code) {
  for (FaceIndex f = 0; f < kFaceCount; ++f) {
    if (stickerAt(r.resolution.cube, centreOf(f)) == code)
      return t.words[static_cast<std::size_t>(centreOf(f))];
  }
  return "?";
}

// The stickers read as another class than the truth's, as "truth word as
// read word" pairs.
std::vector<std::string> confusions(const SetReading& r, const SetTruth& t) {
  std::vector<std::string> out;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    const auto k = static_cast<std::size_t>(s);
    const ColourCode read = stickerAt(r.resolution.cube, s);
    const ColourCode want =
        stickerAt(r.resolution.cube, centreOf(t.classes[k]));
    if (read != want)
      out.push_back(t.words[k] + " as " + wordOfCode(r, t, read));
  }
  return out;
}

void tally(Report& report, const SetTruth& t, const SetReading& r) {
  for (const auto& key : setKeys(t)) {
    SetTally& tally = report.sets[t.klass][key];
    ++tally.outcomes[static_cast<std::size_t>(r.outcome)];
    if (r.namedRight) ++tally.namedRight;
  }
  for (std::size_t f = 0; f < kFaceCount; ++f) {
    const Find find = findOutcome(r.faces[f], t.photos[f]);
    for (const auto& key : photoKeys(t.photos[f], t))
      ++report.finds[t.klass][key].finds[static_cast<std::size_t>(find)];
    if (find == Find::kNotFound) {
      std::string why = r.faces[f].problem;
      why = why.substr(0, why.find(';'));
      ++report.misses[t.klass][why];
    }
  }
  if (r.outcome != Outcome::kRightSure && r.outcome != Outcome::kRightUnsure &&
      r.outcome != Outcome::kNotFound) {
    for (const auto& c : confusions(r, t)) ++report.confusions[t.klass][c];
  }
  report.setMs.push_back(r.decodeMs + r.findMs + r.resolveMs);
  report.decodeMs += r.decodeMs;
  report.findMs += r.findMs;
  report.resolveMs += r.resolveMs;
  ++report.read;
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += " " + w;
  return out;
}

std::string photoLine(const PhotoTruth& p, const scan::FoundFace& face) {
  char line[400];
  std::snprintf(line, sizeof line,
                "    %-6s share %.2f turn %+.0f tilt %.0f cast %.2f %.2f "
                "%.2f exposure %.2f highlight %.2f body-coloured %d%s%s: %s, "
                "seen %d, sure %.2f",
                p.face.c_str(), p.share, p.turn, p.tilt, p.cast[0], p.cast[1],
                p.cast[2], p.exposure, p.highlight, p.bodyColoured,
                p.harder.empty() ? "" : ", harder", joined(p.harder).c_str(),
                face.found ? "found" : face.problem.c_str(), face.stickersSeen,
                face.sureness);
  std::string text = line;
  if (face.found) {
    std::snprintf(line, sizeof line, ", corners off by %.2f of a side",
                  cornerError(face.corners, shownCorners(p)));
    text += line;
  }
  if (p.surface == "tiles") {
    std::snprintf(line, sizeof line, ", on tiles %.1f stickers wide", p.tile);
    text += line;
  }
  return text;
}

void listSet(const SetTruth& t, const SetReading& r) {
  std::printf("%s %s%s (%s, %s body, %dx%d): %s", t.name.c_str(),
              t.klass.c_str(), joined(t.harder).c_str(), t.scheme.c_str(),
              t.body.c_str(), t.width, t.height,
              kOutcomeNames[static_cast<std::size_t>(r.outcome)]);
  if (!r.problem.empty()) std::printf(" (%s)", r.problem.c_str());
  if (r.outcome != Outcome::kNotFound) {
    std::printf(", sureness %.2f, %d changes%s",
                static_cast<double>(r.resolution.sureness),
                r.resolution.arrangement.changes(),
                arrangedAsTruth(r, t) ? "" : " (not the truth's)");
    const auto wrong = confusions(r, t);
    if (!wrong.empty()) {
      std::printf(", %zu stickers otherwise:", wrong.size());
      for (const auto& w : wrong) std::printf(" [%s]", w.c_str());
    }
  }
  std::printf("\n");
  for (std::size_t f = 0; f < kFaceCount; ++f)
    std::printf("%s\n", photoLine(t.photos[f], r.faces[f]).c_str());
}

void printSets(const std::map<std::string, SetTally>& tallies) {
  std::printf("%-38s %5s", "condition", "sets");
  for (const char* name : kOutcomeNames) std::printf(" %12s", name);
  std::printf(" %11s\n", "named right");
  for (const auto& [key, t] : tallies) {
    int total = 0;
    for (int n : t.outcomes) total += n;
    std::printf("%-38s %5d", key.c_str(), total);
    for (int n : t.outcomes) std::printf(" %12d", n);
    std::printf(" %11d\n", t.namedRight);
  }
}

void printFinds(const std::map<std::string, FindTally>& tallies) {
  std::printf("%-38s %6s %6s %6s %6s %6s\n", "photo condition", "photos",
              "right", "loose", "not", "wrong");
  for (const auto& [key, t] : tallies) {
    int total = 0;
    for (int n : t.finds) total += n;
    std::printf("%-38s %6d %6d %6d %6d %6d\n", key.c_str(), total, t.finds[0],
                t.finds[1], t.finds[2], t.finds[3]);
  }
}

void printCounts(const char* title, const std::map<std::string, int>& counts) {
  if (counts.empty()) return;
  std::printf("%s\n", title);
  std::vector<std::pair<int, std::string>> sorted;
  for (const auto& [key, n] : counts) sorted.emplace_back(n, key);
  std::sort(sorted.rbegin(), sorted.rend());
  for (const auto& [n, key] : sorted)
    std::printf("  %5d  %s\n", n, key.c_str());
}

double quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(
      q * static_cast<double>(values.size() - 1))];
}

int readAll(const std::filesystem::path& root) {
  Report report;
  for (const auto& folder : bench::setFolders(root)) {
    std::string problem;
    const auto truth = bench::readSetTruth(folder, problem);
    if (!truth) {
      std::printf("%s: %s\n", folder.string().c_str(), problem.c_str());
      continue;
    }
    const SetReading r = readSet(folder, *truth);
    tally(report, *truth, r);
    if (r.outcome != Outcome::kRightSure || !r.namedRight ||
        !arrangedAsTruth(r, *truth))
      listSet(*truth, r);
  }
  for (const auto& [klass, tallies] : report.sets) {
    std::printf("\n=== %s sets\n", klass.c_str());
    printSets(tallies);
    std::printf("\n");
    printFinds(report.finds[klass]);
    printCounts("faces not found, why:", report.misses[klass]);
    printCounts(
        "stickers read as another colour (truth as read), in sets "
        "not read right:",
        report.confusions[klass]);
  }
  if (report.read > 0) {
    const double n = report.read;
    std::printf(
        "\ntime per set, wall clock: median %.0f ms, 90%% %.0f ms, most %.0f "
        "ms; on average decoding %.0f ms, finding %.0f ms, resolving %.0f ms\n",
        quantile(report.setMs, 0.5), quantile(report.setMs, 0.9),
        quantile(report.setMs, 1), report.decodeMs / n, report.findMs / n,
        report.resolveMs / n);
  }
  return 0;
}

int writeExpected(const std::filesystem::path& folder) {
  std::string problem;
  const auto truth = bench::readSetTruth(folder, problem);
  if (!truth) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  const std::string text = scan::cubeFileText(truth->named);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "cubes")
    return writeCubes(std::stoi(args[1]),
                      static_cast<unsigned>(std::stoul(args[2])));
  if (args.size() == 2 && args[0] == "read") return readAll(args[1]);
  if (args.size() == 2 && args[0] == "expected") return writeExpected(args[1]);
  std::fprintf(stderr,
               "usage: vestrel_scan_photo_bench cubes N SEED\n"
               "       vestrel_scan_photo_bench read DIR\n"
               "       vestrel_scan_photo_bench expected SETDIR\n");
  return 2;
}
