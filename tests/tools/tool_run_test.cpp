// A tool's run, in process with stand-in answers: help, version and misuse;
// the files answered in turn with the highest status; and every fault,
// whatever is thrown and wherever, ending as one line on standard error and
// status 3 instead of a crash.

#include "tools/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <new>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace vestrel::tools {
namespace {

// A tool whose answer for each file is what answers maps its path to:
// a status and a line for standard output, or an exception thrown.
Tool demoTool(std::map<std::string, std::function<FileAnswer()>> answers) {
  return {"demo",
          "usage: demo [FILE...]\n",
          "usage: demo [FILE...]\n\nHelp.\n",
          {},
          {},
          eachFileInTurn("demo", [answers = std::move(answers)](
                                     const std::string& path,
                                     const std::string& name, bool) {
            FileAnswer answer = answers.at(path)();
            if (answer.out == "name") answer.out = name + '\n';
            return answer;
          })};
}

std::function<FileAnswer()> answering(int status, std::string out) {
  return [=] { return FileAnswer{status, out, ""}; };
}

template <typename Fault>
std::function<FileAnswer()> throwing(Fault fault) {
  return [=]() -> FileAnswer { throw fault; };
}

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome run(const Tool& tool, const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  const int status = runTool(tool, arguments, out, err);
  return {status, out.str(), err.str()};
}

TEST(ToolRun, AnswersEachFileInTurnWithTheHighestStatus) {
  const Tool tool = demoTool({{"a", answering(1, "A\n")},
                              {"b", answering(0, "B\n")},
                              {"c", answering(2, "")},
                              {"d", answering(0, "D\n")}});
  const Outcome result = run(tool, {"a", "b", "c", "d"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "A\n\nB\n\nD\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(run(tool, {"b", "a"}).status, 1);
  EXPECT_EQ(run(tool, {"b"}).status, 0);
}

TEST(ToolRun, AnswersCub0TxtWhenNoFileIsGiven) {
  const Tool tool = demoTool({{"cub0.txt", answering(1, "name")}});
  const Outcome result = run(tool, {});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "cub0.txt\n");
}

TEST(ToolRun, HelpVersionAndMisuse) {
  const Tool tool = demoTool({});
  const Outcome help = run(tool, {"x", "--help"});
  EXPECT_EQ(help.status, kStatusAllGood);
  EXPECT_EQ(help.out, "usage: demo [FILE...]\n\nHelp.\n");
  EXPECT_EQ(help.err, "");
  const Outcome version = run(tool, {"--version"});
  EXPECT_EQ(version.status, kStatusAllGood);
  EXPECT_EQ(version.out.rfind("demo ", 0), 0u);
  const Outcome misuse = run(tool, {"--help", "-q"});
  EXPECT_EQ(misuse.status, kStatusUnreadable);
  EXPECT_EQ(misuse.out, "");
  EXPECT_EQ(misuse.err,
            "demo: unknown option '-q' (a file whose name starts with '-' "
            "goes after --)\nusage: demo [FILE...]\n");
}

// Whatever a file's answer throws, that file gets one line naming the fault
// and status 3, and the other files are still answered.
TEST(ToolRun, AFaultInOneFileIsThatFilesLineAndStatusThree) {
  struct Case {
    const char* name;
    std::function<FileAnswer()> fault;
    std::string line;
  };
  const Case cases[] = {
      {"logic error", throwing(std::logic_error("a table is damaged")),
       "a table is damaged"},
      {"no memory", throwing(std::bad_alloc()), "not enough memory"},
      {"two lines", throwing(std::runtime_error("one\ntwo")), "one?two"},
      {"not an exception class", throwing(7), "an exception of no known kind"},
  };
  for (const Case& c : cases) {
    const Tool tool =
        demoTool({{"good", answering(1, "name")}, {"bad\tname", c.fault}});
    const Outcome result = run(tool, {"good", "bad\tname", "good"});
    EXPECT_EQ(result.status, kStatusFault) << c.name;
    EXPECT_EQ(result.out, "good\n\ngood\n") << c.name;
    EXPECT_EQ(result.err, "demo: bad?name: internal fault: " + c.line +
                              "; no answer is shown.\n")
        << c.name;
  }
}

// A fault outside any file's answer, here standard output refusing --help's
// text by throwing, ends the run with one line and status 3.
TEST(ToolRun, AFaultOutsideTheFilesEndsTheRunWithStatusThree) {
  // A buffer that takes no byte: every write fails, and the stream throws.
  struct Refusing : std::streambuf {
    int_type overflow(int_type) override { return traits_type::eof(); }
  } refusing;
  std::ostream out(&refusing);
  out.exceptions(std::ios::badbit);
  std::ostringstream err;
  const int status = runTool(demoTool({}), {"--help"}, out, err);
  EXPECT_EQ(status, kStatusFault);
  const std::string text = err.str();
  EXPECT_EQ(text.rfind("demo: internal fault: ", 0), 0u) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace vestrel::tools
