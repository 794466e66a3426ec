// vestrel-solve: a short solution for each real cube, in face turns and in
// vestrel's nine moves, each checked on vestrel's own move code before it is
// shown. See solve/command_line.h.

#include "solve/command_line.h"

int main(int argc, char** argv) {
  using namespace vestrel;
  solve::SolveSettings settings;
  return tools::toolMain(
      solve::solveTool(settings, solve::builtOnFirstUse(settings)), argc, argv);
}
