/*
 * Reads a rendered photo set's truth.json into SetTruth and PhotoTruth, lists the set folders, and
 * checks a cube against the truth's sticker classes. readSetTruth parses the whole file with
 * parseJson, fills the set-wide fields, checks the sizes of the per-sticker and per-photo arrays,
 * converts each named colour with colourCodeOf, and passes each photo to readPhoto. Any failure
 * returns nothing and leaves one sentence in problem. Because numberAt and textAt give 0 or empty
 * text for missing members, only the size, name, file and corner checks reject a file.
 */
#include "photo_sets.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "cube/pieces.h"
#include "json_value.h"

namespace vestrel::bench {
namespace {

// Takes each item's text; an item that is not a string contributes an empty string.
std::vector<std::string> texts(const std::vector<JsonValue>& items) {
  std::vector<std::string> out;
  for (const JsonValue& v : items) out.push_back(v.text);
  return out;
}

bool readPhoto(const JsonValue& v, const SetTruth& set, std::size_t face,
               PhotoTruth& p) {
  p.face = v.textAt("face");
  p.file = v.textAt("file");
  p.share = v.numberAt("share");
  p.turn = v.numberAt("turn");
  p.tilt = v.numberAt("tilt");
  const auto& cast = v.itemsAt("cast");
  // Only a missing file name or a cast without exactly three channels rejects the photo here; the
  // fields above are already filled by then.
  if (cast.size() != 3 || p.file.empty()) return false;
  for (std::size_t c = 0; c < 3; ++c) p.cast[c] = cast[c].number;
  p.exposure = v.numberAt("exposure");
  p.highlight = v.numberAt("highlight");
  p.quality = static_cast<int>(v.numberAt("quality"));
  p.noise = v.numberAt("noise");
  // The background is optional; without it, clutter, surface and tile keep their defaults.
  if (const JsonValue* bg = v.find("background")) {
    p.clutter = static_cast<int>(bg->numberAt("clutter"));
    p.surface = bg->textAt("surface");
    p.tile = bg->numberAt("tile");
  }
  p.harder = texts(v.itemsAt("harder"));
  p.quarterTurns = static_cast<int>(v.numberAt("quarterTurns"));
  const auto& corners = v.itemsAt("corners");
  // Exactly four corners of two numbers each are required; any other shape rejects the photo.
  if (corners.size() != 4) return false;
  for (std::size_t k = 0; k < 4; ++k) {
    if (corners[k].items.size() != 2) return false;
    p.corners[k] = {corners[k].items[0].number, corners[k].items[1].number};
  }
  const std::string bodyWord = set.body == "black"   ? "Bk"
                               : set.body == "white" ? "white"
                                                     : "";
  // Photo face covers words from face * kStickersPerFace onward. Each of its stickers whose word
  // equals the body's word ("Bk" on black, "white" on white) adds to bodyColoured, which starts
  // from the fresh default 0.
  for (int k = 0; k < kStickersPerFace; ++k) {
    if (set.words[face * kStickersPerFace + static_cast<std::size_t>(k)] ==
        bodyWord)
      ++p.bodyColoured;
  }
  return true;
}

}  // namespace

// Looks only at direct children of root. A root that does not exist makes directory_iterator
// throw. Sorting makes the order independent of how the file system lists entries.
std::vector<std::filesystem::path> setFolders(
    const std::filesystem::path& root) {
  std::vector<std::filesystem::path> folders;
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    if (entry.is_directory() &&
        std::filesystem::exists(entry.path() / "truth.json"))
      folders.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

std::optional<SetTruth> readSetTruth(const std::filesystem::path& folder,
                                     std::string& problem) {
  // If the file cannot be opened, the text stays empty, parseJson fails on it, and the problem
  // reads as not JSON.
  std::ifstream in(folder / "truth.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto json = parseJson(text.str());
  if (!json) {
    problem = "truth.json is not JSON";
    return std::nullopt;
  }
  SetTruth t;
  t.name = json->textAt("name");
  t.klass = json->textAt("class");
  t.scheme = json->textAt("scheme");
  t.body = json->textAt("body");
  t.harder = texts(json->itemsAt("harder"));
  if (const JsonValue* close = json->find("close")) {
    t.closePair = close->textAt("pair");
    t.closeGap = close->numberAt("gap");
  }
  t.width = static_cast<int>(json->numberAt("width"));
  t.height = static_cast<int>(json->numberAt("height"));
  const auto& words = json->itemsAt("words");
  const auto& classes = json->itemsAt("classes");
  const auto& named = json->itemsAt("named");
  const auto& photos = json->itemsAt("photos");
  if (words.size() != kStickerCount || classes.size() != kStickerCount ||
      named.size() != kStickerCount || photos.size() != kFaceCount) {
    problem =
        "truth.json lacks the 54 words, classes or names, or the six photos";
    return std::nullopt;
  }
  for (std::size_t s = 0; s < kStickerCount; ++s) {
    t.words[s] = words[s].text;
    t.classes[s] = static_cast<int>(classes[s].number);
    const ColourCode code = colourCodeOf(named[s].text);
    // colourCodeOf returning 0 counts as an unknown name, and a class must be a face index from 0
    // to kFaceCount - 1, since it is later passed to centreOf.
    if (code == 0 || t.classes[s] < 0 || t.classes[s] >= kFaceCount) {
      problem = "truth.json names a sticker " + named[s].text;
      return std::nullopt;
    }
    setSticker(t.named, static_cast<StickerIndex>(s), code);
  }
  for (std::size_t f = 0; f < kFaceCount; ++f) {
    // Photo f is read against face f's stickers, so photos must be listed in face order.
    if (!readPhoto(photos[f], t, f, t.photos[f])) {
      problem =
          "truth.json's photo " + std::to_string(f + 1) + " is incomplete";
      return std::nullopt;
    }
  }
  return t;
}

bool sameClasses(const CubeState& cube, const SetTruth& truth) {
  std::set<ColourCode> centres;
  for (FaceIndex f = 0; f < kFaceCount; ++f)
    centres.insert(stickerAt(cube, centreOf(f)));
  // Fails when two centres share a colour. Otherwise a cube with every sticker matching could
  // still merge two classes.
  if (centres.size() != kFaceCount) return false;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    const auto k = static_cast<std::size_t>(s);
    // Compares colour codes, not names: a cube with different colours but the same grouping still
    // passes.
    if (stickerAt(cube, s) != stickerAt(cube, centreOf(truth.classes[k])))
      return false;
  }
  return true;
}

}  // namespace vestrel::bench
