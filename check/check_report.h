#pragma once
// vestrel-check's answer on standard output: the net of the cube as read,
// the findings, one per line, and the verdict.
//
// It names each sticker as check/wording.h does, with the line of the file
// that holds the sticker's word: "Front row 2 column 3 (line 4)". The
// findings come in order: the nearest real cube first (the skipped words
// read as meant, else the smallest typing mistakes), then what is left.
//
// The page (web/) writes the same answer in its own form: it draws its own
// net, so the answer draws none, and a cube painted on the page has no file
// and no lines, so its places are named by face, row and column alone.

#include <ostream>
#include <string>
#include <string_view>

#include "check/file_reading.h"
#include "check/net.h"
#include "tools/exit_status.h"

namespace vestrel::check {

// How the answer is written. The default is vestrel-check's own form.
struct CheckForm {
  // The net drawn before the findings, which then count rows and columns
  // "as drawn above"; without it they count them "as on the net" beside.
  bool drawing = true;
  // Each place with the line of the file that holds its word; without, by
  // face, row and column alone, and nothing said of lines.
  bool lines = true;
  // The file the findings' heading names when the net is not drawn (the
  // page shows several files in turn); none when empty.
  std::string_view fileName;
};

// Writes the answer for a file that was read in full and returns the exit
// status (tools/exit_status.h): kStatusAllGood for a real cube without
// findings, else kStatusFindings.
int writeCheck(std::ostream& out, const FileReading& reading,
               Colouring colouring, const CheckForm& form = {});

}  // namespace vestrel::check
