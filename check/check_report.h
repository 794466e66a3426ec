#pragma once
// vestrel-check's answer on standard output: the net of the cube as read,
// the findings, one per line, and the verdict.
//
// Stickers are named by face, row and column, rows and columns counted from
// 1 as the face is drawn (and typed in the file), with the line of the file
// that holds the sticker's word: "Front row 2 column 3 (line 4)".

#include <ostream>
#include <string>

#include "check/file_reading.h"
#include "check/net.h"
#include "tools/exit_status.h"

namespace vestrel::check {

// Writes the answer for a file that was read in full and returns the exit
// status (tools/exit_status.h): kStatusAllGood for a real cube without
// findings, else kStatusFindings.
int writeCheck(std::ostream& out, const FileReading& reading,
               Colouring colouring);

// "Front row 2 column 3" for sticker s.
std::string stickerName(StickerIndex s);

}  // namespace vestrel::check
