#include "scan/scan_answer.h"

#include "scan/cube_file_text.h"
#include "scan/scan_messages.h"
#include "tools/exit_status.h"

namespace vestrel::scan {
namespace {

// Why there is no real cube, and what is written instead.
std::string notRealSentence(ScanProblem problem) {
  const std::string why =
      problem == ScanProblem::kCentresAlike
          ? "Not a real cube: two centres show one colour, so the photos do "
            "not show six colours; the best reading is written, centres of "
            "one colour read as one."
          : "Not a real cube: no real cube is near these colours; the best "
            "reading is written, each sticker read as its nearest colour.";
  return why + '\n';
}

// vestrel-check's findings for the best reading, which name the lines of
// the file written.
std::string findingsNotes(const std::string& findings) {
  if (findings.empty()) {
    // The stickers' nearest colours can make a real cube whose colours
    // still lie too far from the photos' to be near.
    return "vestrel-check finds nothing wrong with it, but its colours lie "
           "far from the photos': compare it with the cube.\n";
  }
  return "vestrel-check's findings for it:\n" + findings;
}

// The notes on how sure the reading is: the stickers least sure of, or,
// for a real cube that is not sure as a whole, that.
std::string surenessNotes(const Resolution& resolution) {
  const std::string leastSure = leastSureSentence(resolution);
  if (!leastSure.empty()) return leastSure + '\n';
  if (resolution.problem == ScanProblem::kNone && !resolution.sure) {
    return "Not sure of the reading as a whole: the photos' colours fit it "
           "only loosely; compare it with the cube.\n";
  }
  return "";
}

}  // namespace

ScanAnswer scanAnswer(const Resolution& resolution) {
  ScanAnswer answer;
  answer.cubeFile = cubeFileText(resolution.cube);
  if (resolution.problem == ScanProblem::kNone) {
    answer.status = tools::kStatusAllGood;
    for (const std::string& sentence : changeSentences(resolution.arrangement))
      answer.notes += sentence + '\n';
  } else {
    answer.status = tools::kStatusFindings;
    answer.notes = notRealSentence(resolution.problem) +
                   findingsNotes(resolution.findings);
  }
  answer.notes += surenessNotes(resolution);
  return answer;
}

}  // namespace vestrel::scan
