#pragma once
// vestrel-check's answer on standard output: the net of the cube as read,
// the findings, one per line, and the verdict.
//
// It names each sticker as check/wording.h does, with the line of the file
// that holds the sticker's word: "Front row 2 column 3 (line 4)". The
// findings come in order: the nearest real cube first (the skipped words
// read as meant, else the smallest typing mistakes), then what is left.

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

}  // namespace vestrel::check
