#pragma once
// The text of each finding of vestrel-check's answer: a change that makes
// the cube real, or what is wrong with the cube, each sticker named with
// the line of the file that holds its word ("Front row 2 column 3 (line
// 4)") and each face with the lines of its words. Which findings are given,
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
  explicit FindingText(const FileReading& reading)
      : reading_(reading), words_(reading.words) {}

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

  const FileReading& reading_;
  const FileWords& words_;
};

}  // namespace vestrel::check
