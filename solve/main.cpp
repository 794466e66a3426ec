// vestrel-solve: a short solution for each real cube, in face turns and in
// vestrel's nine moves, each checked on vestrel's own move code before it is
// shown. See solve/command_line.h.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "solve/command_line.h"
#include "solve/console.h"

int main(int argc, char** argv) {
  using namespace vestrel::solve;
  useByteOutput();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0),
                                           argv + argc);
  int status = runSolve(arguments, std::cout, std::cerr, builtOnFirstUse());
  if (!std::cout.flush()) {
    std::cerr << "vestrel-solve: the answer could not be written\n";
    status = std::max(status, kStatusUnreadable);
  }
  return status;
}
