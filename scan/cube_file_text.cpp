/*
 * Writes a cube as CR LF text, each face's name followed by its three rows of three colour words.
 * It then runs vestrel-check's reader and report on that same text to give the whole answer, or
 * only its findings.
 */
#include "scan/cube_file_text.h"

#include <sstream>
#include <string_view>

#include "check/check_report.h"
#include "check/file_reading.h"
#include "cube/colours.h"
#include "cube/index.h"

namespace vestrel::scan {

std::string cubeFileText(const CubeState& cube) {
  std::string text;
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    text += kFaceNames[at(face)];
    text += "\r\n";
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        if (column > 0) text += ' ';
        // The sticker index is face × kStickersPerFace + 3 × row + column, so the centre of face 0
        // (row 1, column 1) is sticker 4.
        text += colourText(
            stickerAt(cube, kStickersPerFace * face + 3 * row + column));
      }
      text += "\r\n";
    }
  }
  return text;
}

std::string checkAnswerText(const CubeState& cube) {
  check::FileReading reading;
  check::readCubeText(cubeFileText(cube), reading);
  std::ostringstream answer;
  check::writeCheck(answer, reading, check::Colouring::kPlain);
  return answer.str();
}

std::string checkFindingsText(const CubeState& cube) {
  const std::string answer = checkAnswerText(cube);
  // The findings stand between their heading and the verdict; a real
  // cube's answer has none, only notes after "Findings: none.".
  constexpr std::string_view kHeading = "\nFindings (";
  const std::size_t heading = answer.find(kHeading);
  if (heading == std::string::npos) return {};
  // first skips the heading's own line; the findings end where a blank line comes before the
  // verdict, and when there is none the rest of the answer is taken.
  const std::size_t first = answer.find('\n', heading + 1) + 1;
  const std::size_t end = answer.find("\n\nVerdict:", first);
  return answer.substr(
      first, end == std::string::npos ? std::string::npos : end + 1 - first);
}

}  // namespace vestrel::scan
