#pragma once
// vestrel-scan's command line (the plumbing is tools/tool_run.h's):
//
//   vestrel-scan FRONT BACK TOP BOTTOM LEFT RIGHT
//                          reads the cube from six photos, one of each face
//                          in vestrel's face order
//   vestrel-scan --rgb FILE
//                          reads it from the 54 stickers' colours as text
//   vestrel-scan -o FILE ...
//                          writes the cube to FILE instead of standard
//                          output (scan/answer_file.h)
//   vestrel-scan --help    prints the usage, how to hold the cube for each
//                          photo, and the exit statuses
//   vestrel-scan --version prints "vestrel-scan <version>"
//
// The cube goes to out (or FILE) as a cube file, its notes to err
// (scan/scan_answer.h). An input that cannot be read, decoded or resolved
// into a face gets one line on err naming it, every such input its line,
// and then nothing is written: no cube, no FILE. The exit status is 0 for a
// real cube, 1 for the best reading of colours that make none, 2 for an
// input that gets no colours, a cube that cannot be written, or a wrong
// command line, 3 for an internal fault (tools/exit_status.h).

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/tool_run.h"

namespace vestrel::scan {

// What the options set.
struct ScanSettings {
  std::optional<std::string> output;  // -o FILE
  std::optional<std::string> rgb;     // --rgb FILE
};

// vestrel-scan as a tool: its options set settings, which must outlive the
// tool.
tools::Tool scanTool(ScanSettings& settings);

// Runs vestrel-scan on the arguments after the program name and returns
// the exit status.
int runScan(const std::vector<std::string>& arguments, std::ostream& out,
            std::ostream& err);

}  // namespace vestrel::scan
