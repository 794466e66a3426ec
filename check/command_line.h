#pragma once
// vestrel-check's command line:
//
//   vestrel-check            checks cub0.txt in the working folder
//   vestrel-check FILE       checks FILE
//   vestrel-check --help     prints the usage and the exit statuses
//   vestrel-check --version  prints "vestrel-check <version>"
//
// The answer goes to out; a file that cannot be read, or a command line that
// is wrong, gets one line on err and status 2. Nothing else is written: the
// checker never creates or changes a file.

#include <ostream>
#include <string>
#include <vector>

#include "check/net.h"

namespace vestrel::check {

// Runs the checker on the arguments after the program name and returns the
// exit status.
int runCheck(const std::vector<std::string>& arguments, std::ostream& out,
             std::ostream& err, Colouring colouring);

}  // namespace vestrel::check
