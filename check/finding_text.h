#pragma once
// The text of each finding of vestrel-check's answer: a change that makes
// the cube real, or what is wrong with the cube, each sticker named with
// the line of the file that holds its word ("Front row 2 column 3 (line
// 4)") and each face with the lines of its words, or, for a cube that has
// no file, by face, row and column alone. Which findings are given,
// and in which order, is check/check_report.h's choice.

#include <string>
#include <vector>

#include "check/file_reading.h"
#include "check/repair.h"
#include "cube/colours.h"
#include "cube/cube_analysis.h"

namespace vestrel::check {

class FindingText {
 public:
  // Without lines, places are named by face, row and column alone.
  FindingText(const FileReading& reading, bool lines)
      : reading_(reading), words_(reading.words), lines_(lines) {}

  // The sticker's name and the line its word stands on, when it has one.
  std::string sticker(StickerIndex s) const;
  // "Front row 1 column 1 (line 2), Left row 1 column 3 (line 18), ...".
  std::string stickers(const std::vector<StickerIndex>& list) const;
  // "Top (lines 10 to 12)".
  std::string face(FaceIndex f) const;

  // A change that makes the cube real, as one finding.
  std::string repair(const Repair& repair) const;
  // A finding of the cube analysis.
  std::string cubeFinding(const CubeFinding& f) const;

 private:
  std::string faceLines(FaceIndex face) const;
  std::string missingWordText(const Repair& repair) const;
  std::string tooManyText(const Repair& repair) const;
  std::string typedFaceText(const Repair& repair) const;
  std::string oppositeFaces(const CubeFinding& f) const;
  std::string pieceFinding(const CubeFinding& f) const;
  std::string sumFinding(const CubeFinding& f) const;

  // "line 4: " before what is said of a word, when lines are named.
  std::string lineLead(long long line) const;

  const FileReading& reading_;
  const FileWords& words_;
  bool lines_;
};

}  // namespace vestrel::check
