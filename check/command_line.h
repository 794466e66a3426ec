#pragma once
// vestrel-check's command line (the plumbing is tools/tool_run.h's):
//
//   vestrel-check            checks cub0.txt in the working folder
//   vestrel-check FILE...    checks each file in turn
//   vestrel-check --help     prints the usage and the exit statuses
//   vestrel-check --version  prints "vestrel-check <version>"
//
// The answers go to out; with several files each begins with a line of its
// own, "FILE:", and an empty line stands between two. A file that cannot be
// read gets one line on err and status 2. Nothing else is written: the
// checker never creates or changes a file.

#include <ostream>
#include <string>
#include <vector>

#include "check/net.h"
#include "tools/tool_run.h"

namespace vestrel::check {

// vestrel-check as a tool, drawing colours as colouring says.
tools::Tool checkTool(Colouring colouring);

// Runs the checker on the arguments after the program name and returns the
// exit status, the highest of all files.
int runCheck(const std::vector<std::string>& arguments, std::ostream& out,
             std::ostream& err, Colouring colouring);

}  // namespace vestrel::check
