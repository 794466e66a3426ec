#pragma once
// What vestrel-check needs from the console it runs in.

#include "check/net.h"

namespace vestrel::check {

// Colours when standard output is a terminal that can show them and the
// NO_COLOR convention does not ask for none (NO_COLOR set to a non-empty
// value); on Windows this also switches the console to ANSI escape codes.
Colouring consoleColouring();

}  // namespace vestrel::check
