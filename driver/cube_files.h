#pragma once
// Opening the program's two files, "cub0.txt" and "outcub.txt", both in the
// working directory.

#include <cstdio>

namespace vestrel {

inline constexpr const char* kCubeFileName = "cub0.txt";
inline constexpr const char* kReportFileName = "outcub.txt";

struct InputFile {
  std::FILE* file;  // nullptr unless the file could be opened for reading
  bool unreadable;  // present but not readable: a folder, a device, no rights
};

// Opens the cube file for reading without ever writing to it, refusing what
// cubefile/cube_file.h refuses, so that vestrel-check judges every file as
// vestrel does. A missing file is created empty, ready to be filled in; one
// that cannot be created reads as empty.
InputFile openCubeFile();

// Creates the report or empties an existing one. nullptr when it cannot be
// opened for writing, when something other than a plain file (a folder, a
// device, a pipe) stands under its name, or when the name leads to the cube
// file itself.
std::FILE* openReportFile();

}  // namespace vestrel
