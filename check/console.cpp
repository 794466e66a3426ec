/*
 * Decides whether vestrel-check draws ANSI colours. A non-empty NO_COLOR always gives plain
 * output; otherwise colours are used only when standard output is a terminal, and on Windows only
 * if the console also accepts virtual-terminal processing.
 */
#include "check/console.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vestrel::check {
namespace {

bool noColourAsked() {
  const char* value = std::getenv("NO_COLOR");
  // A NO_COLOR that is set but empty does not turn colours off.
  return value != nullptr && *value != '\0';
}

#ifdef _WIN32
bool terminalShowsColours() {
  if (!_isatty(_fileno(stdout))) return false;
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode))
    return false;
  // The mode stays switched on after the call; if switching fails, the output is plain.
  return SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) !=
         0;
}
#else
bool terminalShowsColours() { return isatty(fileno(stdout)) != 0; }
#endif

}  // namespace

Colouring consoleColouring() {
  if (noColourAsked()) return Colouring::kPlain;
  return terminalShowsColours() ? Colouring::kAnsi : Colouring::kPlain;
}

}  // namespace vestrel::check
