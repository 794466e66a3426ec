// vestrel-scan: reads a cube from six photos of its faces, or from its 54
// colours as text, and writes the most likely real cube as a cube file.
// See scan/command_line.h.

#include "scan/command_line.h"

int main(int argc, char** argv) {
  vestrel::scan::ScanSettings settings;
  return vestrel::tools::toolMain(vestrel::scan::scanTool(settings), argc,
                                  argv);
}
