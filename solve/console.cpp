/*
 * Puts standard output and error into binary mode on Windows; elsewhere does nothing.
 */
#include "solve/console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace vestrel::solve {

void useByteOutput() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

}  // namespace vestrel::solve
