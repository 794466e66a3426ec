// vestrel-check: shows the cube that vestrel reads from a cube file and says
// exactly what is wrong with it. See check/command_line.h.

#include "check/command_line.h"
#include "check/console.h"

int main(int argc, char** argv) {
  using namespace vestrel;
  return tools::toolMain(check::checkTool(check::consoleColouring()), argc,
                         argv);
}
