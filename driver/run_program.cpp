#include "driver/run_program.h"

#include <memory>
#include <optional>

#include "cubefile/cube_reader.h"
#include "cubefile/report_stream.h"
#include "cubefile/report_writer.h"
#include "driver/cube_files.h"
#include "driver/exit_status.h"
#include "search/depth_first_search.h"
#include "search/search_memory.h"

namespace vestrel {
namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, CloseFile>;

// The position of the input file or, when there is none, a report that says
// why.
std::optional<CubeState> readInputCube(const InputFile& input,
                                       ReportStream& report) {
  CubeState position{};
  ReadResult result{ReadStatus::kIncomplete, 0};
  if (input.unreadable) {
    result.status = ReadStatus::kReadError;
  } else if (input.file != nullptr) {
    result = readCube(input.file, position);
  }
  switch (result.status) {
    case ReadStatus::kComplete: return position;
    case ReadStatus::kIncomplete:
      printBanner(report);
      printIncompleteCubeFile(report, result.colourWords);
      break;
    case ReadStatus::kReadError:
      printBanner(report);
      printUnreadableCubeFile(report);
      break;
  }
  return std::nullopt;
}

}  // namespace

int runProgram() {
  const InputFile input = openCubeFile();
  OwnedFile inputFile(input.file);
  ReportStream report(openReportFile());

  // All the memory the search needs is taken before the cube is read: a run
  // that cannot have it ends here, leaving an empty report.
  SearchMemory memory;
  if (!memory.allocate()) return kOutOfMemory;

  const std::optional<CubeState> start = readInputCube(input, report);
  inputFile.reset();
  if (start) {
    printBanner(report);
    printCube(report, *start);
    // The banner and the cube reach the file before the search starts, so
    // that a run stopped during a long search still shows which cube it had.
    report.flush();
    const SearchResult result = runSearch(*start, memory);
    printOutcome(report, result.outcome, result.path);
  }
  report.close();
  // 3 (returned above) over 2 over 1: docs/report.md.
  if (report.failed()) return kReportNotWritten;
  return start ? kSearchReported : kCubeFileFault;
}

}  // namespace vestrel
