// vestrel-check: shows the cube that vestrel reads from a cube file and says
// exactly what is wrong with it. See check/command_line.h.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "check/check_report.h"
#include "check/command_line.h"
#include "check/console.h"

int main(int argc, char** argv) {
  using namespace vestrel::check;
  useByteOutput();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0),
                                           argv + argc);
  std::ostringstream out, err;
  int status = runCheck(arguments, out, err, consoleColouring());
  if (!writeAll(stdout, out.str())) {
    err << "vestrel-check: the answer could not be written\n";
    status = kStatusUnreadable;
  }
  writeAll(stderr, err.str());
  return status;
}
