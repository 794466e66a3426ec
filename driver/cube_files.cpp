#include "driver/cube_files.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace vestrel {
namespace {

namespace fs = std::filesystem;

// Only plain files are opened: a pipe would block the opening and a device
// such as /dev/zero would never end.
enum class Entry { kMissing, kPlainFile, kOther };

Entry entryAt(const char* name) {
  std::error_code error;
  const fs::file_status status = fs::status(name, error);
  if (status.type() == fs::file_type::not_found) {
    // A link that points nowhere is not missing: creating the file would
    // write where the link points.
    const fs::file_status link = fs::symlink_status(name, error);
    return link.type() == fs::file_type::not_found ? Entry::kMissing
                                                   : Entry::kOther;
  }
  if (error) return Entry::kOther;
  return status.type() == fs::file_type::regular ? Entry::kPlainFile
                                                 : Entry::kOther;
}

}  // namespace

InputFile openCubeFile() {
  switch (entryAt(kCubeFileName)) {
    case Entry::kMissing: {
      // Appending creates the file and never truncates one that has just
      // appeared under the name.
      if (std::FILE* created = std::fopen(kCubeFileName, "ab")) {
        std::fclose(created);
      }
      return {nullptr, false};
    }
    case Entry::kPlainFile: {
      // Opened for reading only: the program never writes to the cube
      // file, and a read-only one must still be read.
      std::FILE* file = std::fopen(kCubeFileName, "rb");
      return {file, file == nullptr};
    }
    case Entry::kOther: break;
  }
  return {nullptr, true};
}

std::FILE* openReportFile() {
  if (entryAt(kReportFileName) == Entry::kOther) return nullptr;
  // A report name that leads to the cube file itself (a link) is not
  // opened: emptying it would destroy the input.
  std::error_code error;
  if (fs::equivalent(kReportFileName, kCubeFileName, error)) return nullptr;
  return std::fopen(kReportFileName, "wb");
}

}  // namespace vestrel
