// vestrel: reads a cube from "cub0.txt", searches the positions the nine
// layer moves reach and writes the report "outcub.txt". It takes no
// arguments and never writes to the console; the exit status and the report
// are its only answers.

#include "driver/run_program.h"

int main() { return vestrel::runProgram(); }
