#include "check/console.h"

#include <cstdlib>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vestrel::check {
namespace {

bool noColourAsked() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

#ifdef _WIN32
bool terminalShowsColours() {
  if (!_isatty(_fileno(stdout))) return false;
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode))
    return false;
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

void useByteOutput() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

bool writeAll(std::FILE* stream, std::string_view text) {
  const bool written =
      std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written;
}

}  // namespace vestrel::check
