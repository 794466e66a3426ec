#pragma once
// What vestrel-scan answers for a resolved cube: the cube file it writes
// (scan/cube_file_text.h), the notes for standard error and the exit
// status.
//
// - A real cube (status 0): the cube; the notes say which photos were read
//   turned or in another face's place, one sentence each, and the stickers
//   least sure of; none when the photos were read as given and every
//   sticker is sure.
// - No real cube near the colours, or two centres of one colour (status
//   1): the best reading; the notes say so first, then give vestrel-check's
//   findings for the file written, which name its lines, and the stickers
//   least sure of.

#include <string>

#include "scan/resolve.h"

namespace vestrel::scan {

struct ScanAnswer {
  int status = 0;
  std::string cubeFile;  // the file to write
  std::string notes;     // for standard error: whole lines, or nothing
};

ScanAnswer scanAnswer(const Resolution& resolution);

}  // namespace vestrel::scan
