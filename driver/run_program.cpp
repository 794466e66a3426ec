#include "driver/run_program.h"

#include <memory>

#include "cubefile/cube_reader.h"
#include "cubefile/report_stream.h"
#include "cubefile/report_writer.h"
#include "driver/cube_files.h"
#include "driver/exit_status.h"
#include "search/depth_first_search.h"
#include "search/search_context.h"

namespace vestrel {
namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, CloseFile>;

// Reads the cube into record 0, or says in the report why there is none.
bool readInputCube(const InputFile& input, ReportStream& report,
                   SearchContext& context) {
  ReadResult result{ReadStatus::kIncomplete, 0};
  if (!input.unreadable && input.file != nullptr) {
    result = readCube(input.file, context.table[0]);
  } else if (input.unreadable) {
    result.status = ReadStatus::kReadError;
  }
  switch (result.status) {
    case ReadStatus::kComplete:
      return true;
    case ReadStatus::kIncomplete:
      printBanner(report);
      printIncompleteCubeFile(report, result.colourWords);
      return false;
    case ReadStatus::kReadError:
      printBanner(report);
      printUnreadableCubeFile(report);
      return false;
  }
  return false;
}

}  // namespace

int runProgram() {
  const InputFile input = openCubeFile();
  OwnedFile inputFile(input.file);
  ReportStream report(openReportFile());

  // The context itself lives here, not on the heap: only its large blocks
  // are allocated, and their failure is the one way to run out of memory.
  SearchContext context;
  if (!allocateSearchMemory(context)) return kOutOfMemory;

  const bool haveCube = readInputCube(input, report, context);
  inputFile.reset();
  if (haveCube) {
    printCube(report, context, 0);
    // The banner and the cube are in the file for the whole search.
    report.positionAtEnd();
    runSearch(context);
    printOutcome(report, context);
  }
  report.close();
  if (report.failed()) return kReportNotWritten;
  return haveCube ? kSearchReported : kCubeFileFault;
}

}  // namespace vestrel
