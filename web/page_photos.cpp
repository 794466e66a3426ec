// The page's photo reader: the same C++ as vestrel's photo reader (scan/),
// compiled to WebAssembly into the page's module. The page decodes each
// photo with the browser, draws it on a canvas and hands its RGBA pixels
// here, in a worker of their own, so that the page never waits for a read
// and the solver's worker never delays one.
//
// Answers are JSON texts that stay valid until the next call, as those of
// web/page_core.cpp.

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cube/colours.h"
#include "cube/cube_state.h"
#include "scan/colour_names.h"
#include "scan/colour_space.h"
#include "scan/face_finder.h"
#include "scan/image.h"
#include "scan/resolve.h"
#include "scan/samples.h"
#include "scan/scan_messages.h"
#include "web/page_json.h"

namespace {

using vestrel::page::number;
using vestrel::page::quoted;
namespace scan = vestrel::scan;

std::string& answer() {
  static std::string text;
  return text;
}

const char* answered(std::string text) {
  answer() = std::move(text);
  return answer().c_str();
}

template <typename List, typename Write>
std::string list(const List& items, Write write) {
  std::string out = "[";
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += ',';
    first = false;
    out += write(item);
  }
  return out + "]";
}

std::string rgb(const scan::Rgb& colour) {
  return "[" + number(colour.r) + "," + number(colour.g) + "," +
         number(colour.b) + "]";
}

std::string point(const scan::Point& p) {
  return "[" + number(p.x) + "," + number(p.y) + "]";
}

// The colour word whose usual colour (scan/colour_names.h) is nearest in
// CIELAB: how a face read alone is painted on the net before all six are
// in and the resolver names the classes.
std::string_view nearestWord(const scan::Rgb& colour) {
  const scan::Lab lab = scan::labOf(colour);
  vestrel::ColourCode best = vestrel::kFirstColour;
  float nearest = 0;
  for (vestrel::ColourCode c = vestrel::kFirstColour; c <= vestrel::kLastColour;
       ++c) {
    const float d = scan::labDistance(
        lab, scan::labOf(scan::kUsualColours[static_cast<std::size_t>(c - 1)]));
    if (c == vestrel::kFirstColour || d < nearest) {
      best = c;
      nearest = d;
    }
  }
  return vestrel::colourText(best);
}

std::string faceColours(const scan::FaceSamples& colours) {
  return "\"colours\":" + list(colours, rgb) +
         ",\"words\":" + list(colours, [](const scan::Rgb& c) {
           return quoted(nearestWord(c));
         });
}

scan::ImageView rgbaView(const std::uint8_t* pixels, int width, int height) {
  return {pixels, width, height, 4};
}

std::string codeWord(vestrel::ColourCode code) {
  return quoted(code == 0 ? std::string_view("--") : vestrel::colourText(code));
}

std::string problemName(scan::ScanProblem problem) {
  switch (problem) {
    case scan::ScanProblem::kNone: return "none";
    case scan::ScanProblem::kCentresAlike: return "centresAlike";
    case scan::ScanProblem::kNoRealCubeNear: return "noRealCubeNear";
  }
  return "none";
}

std::string resolutionJson(const scan::Resolution& r) {
  std::string words;
  for (vestrel::StickerIndex s = 0; s < vestrel::kStickerCount; ++s)
    words += vestrel::colourText(vestrel::stickerAt(r.cube, s));
  const std::vector<vestrel::StickerIndex> unsure =
      scan::leastSureStickers(r, vestrel::kStickerCount);
  return "{\"problem\":" + quoted(problemName(r.problem)) +
         ",\"stickers\":" + quoted(words) +
         ",\"sure\":" + (r.sure ? "true" : "false") +
         ",\"sureness\":" + number(r.sureness) +
         ",\"stickerSureness\":" + list(r.stickerSureness, number) +
         ",\"otherColour\":" + list(r.otherColour, codeWord) +
         ",\"leastSure\":" +
         list(unsure,
              [](vestrel::StickerIndex s) { return std::to_string(s); }) +
         ",\"leastSureSentence\":" + quoted(scan::leastSureSentence(r, 6)) +
         ",\"changes\":" +
         list(scan::changeSentences(r.arrangement),
              [](const std::string& s) { return quoted(s); }) +
         ",\"photoAt\":" +
         list(r.arrangement.photoAt,
              [](vestrel::FaceIndex f) { return std::to_string(f); }) +
         ",\"turnOf\":" +
         list(r.arrangement.turnOf, [](int t) { return std::to_string(t); }) +
         ",\"seenColours\":" + list(r.seenColour, rgb) +
         ",\"findings\":" + quoted(r.findings) + "}";
}

}  // namespace

extern "C" {

// What the photo reader would refuse an image file for before decoding it
// (scan/image.h's imageFileProblem): {"problem"}, empty when the browser
// may decode it.
EMSCRIPTEN_KEEPALIVE const char* vestrel_photo_check(const std::uint8_t* bytes,
                                                     int size) {
  const std::span<const std::uint8_t> file(
      bytes, static_cast<std::size_t>(size > 0 ? size : 0));
  return answered("{\"problem\":" + quoted(scan::imageFileProblem(file)) + "}");
}

// One face found in a picture of RGBA pixels: {"found", "problem" (why not,
// a sentence without its full stop), "colours" (nine [r,g,b], row by row
// as the photo shows the face), "words" (the nearest colour word of each),
// "corners" (four [x,y]: top left, top right, bottom right, bottom left;
// the centred guide square when not found), "sureness", "stickersSeen"}.
EMSCRIPTEN_KEEPALIVE const char* vestrel_photo_find(const std::uint8_t* pixels,
                                                    int width, int height) {
  const scan::ImageView view = rgbaView(pixels, width, height);
  if (!scan::isUsable(view)) {
    return answered(
        "{\"found\":false,\"problem\":\"the picture cannot be read\","
        "\"corners\":[]}");
  }
  const scan::FoundFace face = scan::findFace(view);
  return answered(
      "{\"found\":" + std::string(face.found ? "true" : "false") +
      ",\"problem\":" + quoted(face.problem) + "," + faceColours(face.colours) +
      ",\"corners\":" + list(face.corners, point) +
      ",\"sureness\":" + number(face.sureness) +
      ",\"stickersSeen\":" + std::to_string(face.stickersSeen) + "}");
}

// The nine colours of the face whose grid has the given corners (eight
// numbers: x, y of top left, top right, bottom right, bottom left), as a
// user placed them: {"colours", "words"}.
EMSCRIPTEN_KEEPALIVE const char* vestrel_photo_sample(
    const std::uint8_t* pixels, int width, int height, const double* corners) {
  const scan::ImageView view = rgbaView(pixels, width, height);
  if (!scan::isUsable(view)) return answered("{\"colours\":[],\"words\":[]}");
  scan::Corners at{};
  for (std::size_t i = 0; i < at.size(); ++i)
    at[i] = {corners[2 * i], corners[2 * i + 1]};
  return answered("{" + faceColours(scan::sampleFace(view, at)) + "}");
}

// The live camera's reading of the guide, a centred square of the given
// share of the picture's shorter side (scan/face_finder.h's sampleGuide):
// {"colours", "words", "corners", "snapped"}.
EMSCRIPTEN_KEEPALIVE const char* vestrel_photo_guide(const std::uint8_t* pixels,
                                                     int width, int height,
                                                     double side) {
  const scan::ImageView view = rgbaView(pixels, width, height);
  if (!scan::isUsable(view)) {
    return answered(
        "{\"colours\":[],\"words\":[],\"corners\":[],\"snapped\":false}");
  }
  const scan::GuideReading reading = scan::sampleGuide(view, {side});
  return answered("{" + faceColours(reading.colours) +
                  ",\"corners\":" + list(reading.corners, point) +
                  ",\"snapped\":" + (reading.snapped ? "true" : "false") + "}");
}

// The most likely real cube from six faces' samples (162 numbers: each
// sticker's red, green and blue in vestrel's sticker order, each face as
// the photo read as it shows it): {"problem" ("none", "centresAlike",
// "noRealCubeNear"), "stickers" (54 colour words), "sure", "sureness",
// "stickerSureness" (54), "otherColour" (54 words, "--" for none),
// "leastSure" (the stickers below full sureness, least sure first),
// "leastSureSentence", "changes" (sentences: photos turned or exchanged),
// "photoAt", "turnOf", "seenColours" (each colour word's colour as the
// photos show it, Be to Rd), "findings" (vestrel-check's, when not real)}.
EMSCRIPTEN_KEEPALIVE const char* vestrel_photo_resolve(const float* values) {
  scan::CubeSamples samples{};
  for (std::size_t f = 0; f < samples.size(); ++f) {
    for (std::size_t i = 0; i < samples[f].size(); ++i) {
      const float* v = values + 3 * (9 * f + i);
      samples[f][i] = {v[0], v[1], v[2]};
    }
  }
  return answered(resolutionJson(scan::resolveCube(samples)));
}

}  // extern "C"
