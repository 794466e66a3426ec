#pragma once
// Reading a cube file that a user names, for the tools that take file names
// on their command line (vestrel-check, vestrel-solve). vestrel itself opens
// only cub0.txt in the working folder (driver/cube_files.h).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vestrel {

// Takes the next bytes of the file; false once it needs no more.
using ByteSink = std::function<bool(const char* data, std::size_t size)>;

// Gives the bytes of the file at path to take, in pieces, until take wants
// no more or the file ends. Only a regular file (or a link to one) is
// opened: a folder, a device or a pipe is refused before any read, so that
// nothing can block or go on for ever. Returns why the file could not be
// read, as a message without line ends, or nothing when it was read.
std::optional<std::string> readNamedFile(const std::string& path,
                                         const ByteSink& take);

// A file name as a message shows it on one line: control bytes as '?'.
std::string nameOnOneLine(std::string_view name);

}  // namespace vestrel
