/*
 * Answers vestrel-scan's parsed command line: misuseOf refuses wrong combinations, then the
 * colours come from the --rgb text or from six photos, each read, compared with the earlier
 * photos' digests and searched for a face. resolveCube and scanAnswer turn the colours into the
 * cube file and its notes, which go to the -o file or to out. Every input's problem is reported on
 * err before the status 2 returns, and then nothing is written. runScan makes the settings that
 * scanTool's options and handler share.
 */
#include "scan/command_line.h"

#include <array>
#include <string_view>
#include <utility>

#include "cube/colours.h"
#include "cube/index.h"
#include "cubefile/cube_file.h"
#include "scan/answer_file.h"
#include "scan/resolve.h"
#include "scan/scan_answer.h"
#include "scan/scan_inputs.h"

namespace vestrel::scan {
namespace {

constexpr std::string_view kName = "vestrel-scan";

constexpr std::string_view kUsage =
    "usage: vestrel-scan [--help] [--version] [-o FILE] "
    "FRONT BACK TOP BOTTOM LEFT RIGHT\n"
    "       vestrel-scan [--help] [--version] [-o FILE] --rgb FILE\n";

constexpr std::string_view kHelp =
    "usage: vestrel-scan [--help] [--version] [-o FILE] "
    "FRONT BACK TOP BOTTOM LEFT RIGHT\n"
    "       vestrel-scan [--help] [--version] [-o FILE] --rgb FILE\n"
    "\n"
    "Reads a cube from six photos of its faces (PNG or JPEG files), or from\n"
    "the 54 stickers' colours as text, and writes the most likely real cube\n"
    "as a cube file that vestrel reads: each face's name on a line of its\n"
    "own, then its three rows of colour words, every line ending in CR LF.\n"
    "\n"
    "Give the photos in vestrel's face order, each face as vestrel reads it,\n"
    "facing the camera and filling a fair part of the photo:\n"
    "  FRONT BACK LEFT RIGHT  with Top up, each seen from its own side (Back\n"
    "                         from behind the cube)\n"
    "  TOP                    from above, with Back at the top\n"
    "  BOTTOM                 from below, with Front at the top\n"
    "A photo given turned, or photos given in each other's places, are read\n"
    "the one way that makes a real cube. The six centres' colours become the\n"
    "six colour words (Be Bk Gn Yw Pk Rd), each the word of the nearest\n"
    "usual colour; rename them in the file when the cube's colours are\n"
    "others (white and orange take the words left over).\n"
    "\n"
    "  --rgb FILE  read the colours from FILE instead of photos: one sticker\n"
    "              a line, three whole numbers from 0 to 255 (red, green,\n"
    "              blue), in vestrel's sticker order (the faces as above,\n"
    "              each row by row); '#' starts a comment\n"
    "  -o FILE     write the cube to FILE instead of standard output: the\n"
    "              whole cube or, on any failure, nothing; never an input\n"
    "  --version   show the version of vestrel this reader belongs to\n"
    "\n"
    "Standard error says which photos were read turned or in another face's\n"
    "place, and which stickers the reading is least sure of (rows and\n"
    "columns counted from 1, as vestrel-check counts them).\n"
    "\n"
    "Exit status:\n"
    "  0  a real cube, written\n"
    "  1  not a real cube: the colours make none; the best reading is\n"
    "     written, with vestrel-check's findings for it on standard error\n"
    "  2  a file cannot be read, is no image vestrel reads or shows no cube\n"
    "     face, the cube cannot be written, or the command line is wrong;\n"
    "     nothing is written\n"
    "  3  internal fault: nothing is written\n";

// Why the command line cannot be answered, beyond what the parser tells.
std::optional<std::string> misuseOf(const ScanSettings& settings,
                                    const std::vector<std::string>& files) {
  if (settings.rgb && !files.empty()) {
    return "--rgb reads the colours instead of photos: give the text or six "
           "photos, not both";
  }
  // For example, one file gives "1 photo given; six are needed, ..." and none gives "no photo
  // given; ...".
  if (!settings.rgb && files.size() != kFaceCount) {
    const std::string given =
        files.empty() ? std::string("no photo")
                      : std::to_string(files.size()) +
                            (files.size() == 1 ? " photo" : " photos");
    return given +
           " given; six are needed, one of each face in the order Front, "
           "Back, Top, Bottom, Left, Right";
  }
  if (settings.output) {
    // The inputs to guard are the one --rgb file or the photo files, whichever is in use; when -o
    // names one of them, the command is refused before anything is read.
    const std::vector<std::string> inputs =
        settings.rgb ? std::vector<std::string>{*settings.rgb} : files;
    if (const auto input = inputNamedBy(*settings.output, inputs)) {
      return "-o names " + tools::quoted(*input) +
             ", an input: the cube would replace it";
    }
  }
  return std::nullopt;
}

// The line for an input that gives no colours.
std::string problemLine(const std::string& label, const std::string& problem) {
  std::string line = std::string(kName) + ": " + label + ": " + problem;
  // A problem that already ends in a full stop does not get a second one.
  if (!line.ends_with('.')) line += '.';
  return line + '\n';
}

// The six photos' faces, or nothing, with every photo's problem on err.
std::optional<CubeSamples> photoSamples(const std::vector<std::string>& files,
                                        std::ostream& err) {
  CubeSamples samples{};
  std::array<std::uint64_t, kFaceCount> digests{};
  std::array<std::string, kFaceCount> labels;
  // The loop does not stop at the first bad photo; it clears all instead, so every photo's problem
  // is reported before nothing is returned.
  bool all = true;
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    const std::string& file = files[at(face)];
    labels[at(face)] =
        nameOnOneLine(file) + " (" + std::string(kFaceNames[at(face)]) + ")";
    PhotoFile photo = readPhotoFile(file);
    std::string problem = std::move(photo.problem);
    digests[at(face)] = photo.digest;
    // Each photo's digest is compared with every earlier face's; a match means the same photo was
    // given twice, and the later face reports it, naming the earlier.
    for (FaceIndex earlier = 0; problem.empty() && earlier < face; ++earlier) {
      if (digests[at(earlier)] == photo.digest) {
        problem = "the same photo as " + labels[at(earlier)] +
                  "; each face needs a photo of its own";
      }
    }
    // Only a photo with no problem so far is searched for a face; the reading's problem, if any,
    // takes the empty one's place.
    if (problem.empty()) {
      const FaceReading reading = readFace(photo.bytes);
      if (reading.colours) samples[at(face)] = *reading.colours;
      problem = reading.problem;
    }
    if (!problem.empty()) {
      // Flushing after each line puts each problem on err as soon as it is known.
      err << problemLine(labels[at(face)], problem) << std::flush;
      all = false;
    }
  }
  if (!all) return std::nullopt;
  return samples;
}

std::optional<CubeSamples> rgbSamples(const std::string& file,
                                      std::ostream& err) {
  RgbFileReading reading = readRgbFile(file);
  if (!reading.samples) {
    err << problemLine(nameOnOneLine(file), reading.problem) << std::flush;
  }
  return reading.samples;
}

int answerScan(const ScanSettings& settings, const tools::CommandLine& line,
               std::ostream& out, std::ostream& err) {
  // Misuse is checked before any file is read, and answered with the reason, the usage and status
  // 2.
  if (const auto misuse = misuseOf(settings, line.files)) {
    err << kName << ": " << *misuse << '\n' << kUsage << std::flush;
    return tools::kStatusUnreadable;
  }
  const std::optional<CubeSamples> samples =
      settings.rgb ? rgbSamples(*settings.rgb, err)
                   : photoSamples(line.files, err);
  // The lines for the failing inputs are already on err, so only the status is left to return.
  if (!samples) return tools::kStatusUnreadable;
  const ScanAnswer answer = scanAnswer(resolveCube(*samples));
  // When writing to the -o file fails, the status is 2 and the notes are not printed.
  if (settings.output) {
    if (const auto failure =
            writeWholeFile(*settings.output, answer.cubeFile)) {
      err << kName << ": " << nameOnOneLine(*settings.output)
          << ": the cube cannot be written there: " << *failure
          << "; nothing was written.\n"
          << std::flush;
      return tools::kStatusUnreadable;
    }
  } else {
    out << answer.cubeFile << std::flush;
  }
  // The notes follow the cube, and the status comes from the answer: 0 for a real cube, 1 for the
  // best reading of colours that make none.
  err << answer.notes << std::flush;
  return answer.status;
}

}  // namespace

tools::Tool scanTool(ScanSettings& settings) {
  // The option entries point into settings and the handler captures it by reference, so both see
  // the same object, which must outlive the returned tool.
  return {kName,
          kUsage,
          kHelp,
          {},
          {{"-o", "a file name", &settings.output},
           {"--rgb", "a file name", &settings.rgb}},
          [&settings](const tools::CommandLine& line, std::ostream& out,
                      std::ostream& err) {
            return answerScan(settings, line, out, err);
          }};
}

int runScan(const std::vector<std::string>& arguments, std::ostream& out,
            std::ostream& err) {
  // settings lives through the whole runTool call, which keeps the tool's pointers and captured
  // reference valid.
  ScanSettings settings;
  return tools::runTool(scanTool(settings), arguments, out, err);
}

}  // namespace vestrel::scan
