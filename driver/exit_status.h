#pragma once
// What the program's exit status tells; the report says the rest. When
// faults meet, the highest status wins: 3 over 2 over 1, a fixed order that
// callers branch on (docs/report.md).

namespace vestrel {

enum ExitStatus : int {
  kSearchReported = 0,    // the search ran and the report was written in full
  kCubeFileFault = 1,     // "cub0.txt" was unreadable or held too few colours
  kReportNotWritten = 2,  // opening, writing or closing "outcub.txt" failed
  kOutOfMemory = 3,       // the search's memory could not be allocated
};

}  // namespace vestrel
