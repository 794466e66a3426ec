/*
 * Turns a photo arrangement and a resolution's per-sticker sureness into the sentences written
 * beside the cube. photoAt, the photo read at each face, is walked as cycles, one sentence per
 * cycle; one sentence per turned face from turnOf follows. The least-sure list names stickers
 * through stickerName.
 */
#include "scan/scan_messages.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "cube/colours.h"
#include "cube/index.h"

namespace vestrel::scan {
namespace {

std::string faceName(FaceIndex face) {
  return std::string(kFaceNames[at(face)]);
}

// Indexed by turnOf, a count of quarter turns from 0 to 3; entry 0 is never printed, since
// unturned faces are skipped.
constexpr std::array<std::string_view, 4> kTurned = {
    "", "a quarter turn clockwise", "half a turn",
    "a quarter turn anticlockwise"};

// The faces of one cycle of photoAt, starting at its first face.
std::vector<FaceIndex> cycleFrom(const PhotoArrangement& arrangement,
                                 FaceIndex first) {
  std::vector<FaceIndex> cycle = {first};
  // Follows photoAt until it returns to first, so photoAt must be a permutation or this never
  // ends; with photoAt[Left] = Right and photoAt[Right] = Left, the cycle from Left is {Left,
  // Right}.
  for (FaceIndex f = arrangement.photoAt[at(first)]; f != first;
       f = arrangement.photoAt[at(f)])
    cycle.push_back(f);
  return cycle;
}

std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Joins items as "A, B and C"; two give "A and B", one stands alone.
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

std::string movedSentence(const PhotoArrangement& arrangement,
                          const std::vector<FaceIndex>& cycle) {
  if (cycle.size() == 2) {
    return "The " + faceName(cycle[0]) + " and " + faceName(cycle[1]) +
           " photos were exchanged; read as each in the other's place.";
  }
  std::vector<std::string> given, readAs;
  for (const FaceIndex f : cycle) {
    // Each place's photo is the next face in the cycle: for the cycle {Front, Top, Left}, given is
    // Top, Left, Front and readAs is Front, Top, Left.
    given.push_back(faceName(arrangement.photoAt[at(f)]));
    readAs.push_back(faceName(f));
  }
  return "The photos given as " + listed(given) +
         " were in the wrong places; read as " + listed(readAs) +
         ", in that order.";
}

}  // namespace

std::vector<std::string> changeSentences(const PhotoArrangement& arrangement) {
  std::vector<std::string> sentences;
  std::array<bool, kFaceCount> seen{};
  for (FaceIndex f = 0; f < kFaceCount; ++f) {
    // Fixed faces and faces of a cycle already told are skipped, so each cycle gives one sentence,
    // begun at its lowest face index.
    if (seen[at(f)] || arrangement.photoAt[at(f)] == f) continue;
    const std::vector<FaceIndex> cycle = cycleFrom(arrangement, f);
    for (const FaceIndex g : cycle) seen[at(g)] = true;
    sentences.push_back(movedSentence(arrangement, cycle));
  }
  for (FaceIndex f = 0; f < kFaceCount; ++f) {
    const int turns = arrangement.turnOf[at(f)];
    if (turns == 0) continue;
    const FaceIndex photo = arrangement.photoAt[at(f)];
    // A photo that was both moved and turned is also named by the face it was given as.
    const std::string given =
        photo == f ? "" : " (the photo given as " + faceName(photo) + ")";
    sentences.push_back(faceName(f) + given + " was given turned " +
                        std::string(kTurned[at(turns)]) +
                        "; read as turned back.");
  }
  return sentences;
}

std::string stickerName(StickerIndex s) {
  // Sticker 14 is position 5 of face 1: row 2, column 3.
  const int position = s % kStickersPerFace;
  return faceName(s / kStickersPerFace) + " row " +
         std::to_string(position / 3 + 1) + " column " +
         std::to_string(position % 3 + 1);
}

std::vector<StickerIndex> leastSureStickers(const Resolution& resolution,
                                            int most) {
  std::vector<StickerIndex> unsure;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    if (resolution.stickerSureness[at(s)] < 1) unsure.push_back(s);
  }
  // Stable, so stickers of equal sureness stay in sticker order.
  std::stable_sort(unsure.begin(), unsure.end(),
                   [&](StickerIndex x, StickerIndex y) {
                     return resolution.stickerSureness[at(x)] <
                            resolution.stickerSureness[at(y)];
                   });
  // A negative most counts as 0 and leaves nothing.
  if (unsure.size() > at(std::max(most, 0)))
    unsure.resize(at(std::max(most, 0)));
  return unsure;
}

std::string leastSureSentence(const Resolution& resolution, int most) {
  std::vector<std::string> named;
  for (const StickerIndex s : leastSureStickers(resolution, most)) {
    std::string text = stickerName(s) + " (read as " +
                       std::string(colourText(stickerAt(resolution.cube, s)));
    // An otherColour of 0 names no second colour.
    if (const ColourCode other = resolution.otherColour[at(s)]; other != 0)
      text += ", else " + std::string(colourText(other));
    named.push_back(text + ")");
  }
  if (named.empty()) return {};
  std::string sentence = "Least sure of: ";
  for (std::size_t i = 0; i < named.size(); ++i)
    sentence += (i > 0 ? ", " : "") + named[i];
  return sentence + ".";
}

}  // namespace vestrel::scan
