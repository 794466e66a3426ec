#pragma once
// Which cube files are read, and reading one by name: the file test that
// vestrel (for cub0.txt, driver/cube_files.h), vestrel-check and
// vestrel-solve share, so that a file one of them calls unreadable is
// unreadable to all.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cube/cube_state.h"
#include "cubefile/cube_reader.h"

namespace vestrel {

// What stands under a file name.
enum class FileEntry {
  kMissing,        // nothing at all
  kPlainFile,      // a plain file, or a link to one
  kLinkToNothing,  // a link whose target does not exist
  kLinkLoop,       // links that lead back round to one another, never to a file
  kOther,          // a folder, a device, a pipe or a link to one; or no telling
};

FileEntry fileEntryAt(const char* name);

// Why a cube file gives no bytes to read.
enum class CubeFileFault {
  kNone,
  kMissing,
  // Refused before any read, since a pipe would block the opening and a
  // device such as /dev/zero would never end: a folder, a device, a pipe,
  // or a name whose kind cannot be told.
  kNotAPlainFile,
  kLinkToNothing,
  kLinkLoop,
  kCannotOpen,  // a plain file that cannot be opened for reading
};

struct OpenedCubeFile {
  std::FILE* file = nullptr;  // open for reading exactly when fault is kNone
  CubeFileFault fault = CubeFileFault::kNone;
};

// Opens a cube file for reading only: a cube file is never written to, and a
// read-only one must still be read. Only a plain file, or a link to one, is
// opened.
OpenedCubeFile openCubeFileToRead(const char* name);

// Reads the cube file at path into position as vestrel reads cub0.txt
// (readCube), the listener, if any, hearing every word. Returns why the file
// cannot be read, as a message without line ends ("no such file", ...), or
// nothing when result holds the reading.
std::optional<std::string> readNamedCubeFile(const std::string& path,
                                             CubeState& position,
                                             ReadResult& result,
                                             WordListener* listener = nullptr);

// Reads the first bytes of the file at path, at most `most` of them, into
// bytes: the file the companion tools read whole, such as a photo, tested
// and opened as a cube file is, so that a folder, a pipe or a device is
// refused before any read. Returns why the file cannot be read, as a
// message without line ends, or nothing when bytes holds them. To tell a
// file that is too long, ask for one byte more than is allowed: a file of
// any size costs no more than that.
std::optional<std::string> readNamedFileStart(const std::string& path,
                                              std::size_t most,
                                              std::string& bytes);

// A file name as a message shows it on one line: control bytes as '?'.
std::string nameOnOneLine(std::string_view name);

}  // namespace vestrel
