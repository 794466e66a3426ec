#include "driver/cube_files.h"

#include <filesystem>
#include <system_error>

#include "cubefile/cube_file.h"

namespace vestrel {

InputFile openCubeFile() {
  const OpenedCubeFile opened = openCubeFileToRead(kCubeFileName);
  if (opened.fault == CubeFileFault::kMissing) {
    // Appending creates the file and never truncates one that has just
    // appeared under the name.
    if (std::FILE* created = std::fopen(kCubeFileName, "ab")) {
      std::fclose(created);
    }
    return {nullptr, false};
  }
  return {opened.file, opened.fault != CubeFileFault::kNone};
}

std::FILE* openReportFile() {
  // Only a plain file is written, or a new one made: a pipe would block the
  // opening, a device such as /dev/full would take the report nowhere, and
  // a link that points nowhere would create a file where it points.
  const FileEntry entry = fileEntryAt(kReportFileName);
  if (entry != FileEntry::kMissing && entry != FileEntry::kPlainFile)
    return nullptr;
  // A report name that leads to the cube file itself (a link) is not
  // opened: emptying it would destroy the input.
  std::error_code error;
  if (std::filesystem::equivalent(kReportFileName, kCubeFileName, error))
    return nullptr;
  return std::fopen(kReportFileName, "wb");
}

}  // namespace vestrel
