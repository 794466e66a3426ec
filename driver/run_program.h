#pragma once
// The order of work of one run, from opening the files to the exit status.

namespace vestrel {

// Reads "cub0.txt", writes "outcub.txt" and returns the exit status.
int runProgram();

}  // namespace vestrel
