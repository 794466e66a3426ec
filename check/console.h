#pragma once
// What vestrel-check needs from the console it runs in.

#include <cstdio>
#include <string_view>

#include "check/net.h"

namespace vestrel::check {

// Colours when standard output is a terminal that can show them and the
// NO_COLOR convention does not ask for none (NO_COLOR set to a non-empty
// value); on Windows this also switches the console to ANSI escape codes.
Colouring consoleColouring();

// Makes standard output and error write bytes as given: on Windows, no line
// feed turns into CR LF, so the answer is the same on every platform.
void useByteOutput();

// Writes text to stream and flushes it; false when that failed.
bool writeAll(std::FILE* stream, std::string_view text);

}  // namespace vestrel::check
