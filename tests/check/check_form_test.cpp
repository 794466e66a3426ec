// vestrel-check's answer in the page's form (check_report.h's CheckForm),
// held to the answer of each case folder of tests/cases/check: with lines,
// the same findings and verdict under a heading that names the file; without
// lines, the same places in the same order, each by face, row and column
// alone, and nothing said of lines or of a drawing.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "check/check_report.h"
#include "check/file_reading.h"
#include "support/case_folders.h"

namespace vestrel::check {
namespace {

namespace fs = std::filesystem;
using e2e::casesDir;
using e2e::fileBytes;

// The cases that read cub0.txt alone (no arguments).
std::vector<std::string> singleFileCases() {
  std::vector<std::string> cases;
  for (const std::string& name : e2e::caseFolders(casesDir("check"))) {
    const fs::path folder = casesDir("check") / name;
    if (!fs::exists(folder / "args") && fs::exists(folder / "cub0.txt"))
      cases.push_back(name);
  }
  return cases;
}

std::string answerOf(const std::string& file, const CheckForm& form) {
  FileReading reading;
  readCubeText(file, reading);
  std::ostringstream out;
  writeCheck(out, reading, Colouring::kPlain, form);
  return out.str();
}

// Every match of pattern in text, in order.
std::vector<std::string> matches(const std::string& text,
                                 const std::string& pattern) {
  const std::regex re(pattern);
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re);
       it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

std::string replaced(std::string text, const std::string& from,
                     const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

const std::string kConsoleHeading =
    "Findings (rows and columns count from 1, as drawn above):";

class PageForm : public ::testing::TestWithParam<std::string> {
 protected:
  std::string file() const {
    return fileBytes(casesDir("check") / GetParam() / "cub0.txt");
  }
  // The console's answer from the findings on.
  std::string consoleFindings() const {
    const std::string out =
        fileBytes(casesDir("check") / GetParam() / "stdout.txt");
    return out.substr(out.find("\nFindings") + 1);
  }
};

INSTANTIATE_TEST_SUITE_P(Cases, PageForm,
                         ::testing::ValuesIn(singleFileCases()),
                         [](const auto& info) {
                           return e2e::testNameOf(info.param);
                         });

TEST_P(PageForm, WithLinesIsTheConsoleAnswerUnderAHeadingThatNamesTheFile) {
  CheckForm form;
  form.drawing = false;
  form.fileName = "my cube.txt";
  const std::string expected =
      replaced(replaced(consoleFindings(), kConsoleHeading,
                        "Findings for my cube.txt (rows, columns and lines "
                        "count from 1, each face as on the net):"),
               " (..)", "");
  EXPECT_EQ(answerOf(file(), form), expected);
}

TEST_P(PageForm, WithoutLinesNamesTheSamePlacesByFaceRowAndColumnAlone) {
  CheckForm form;
  form.drawing = false;
  form.lines = false;
  const std::string answer = answerOf(file(), form);
  const std::string console = consoleFindings();
  EXPECT_TRUE(matches(answer, R"(\blines?\b|as drawn|\(\.\.\))").empty())
      << answer;
  const std::string place =
      R"(\b(Front|Back|Top|Bottom|Left|Right)( row \d( column \d)?)?)";
  EXPECT_EQ(matches(answer, place), matches(console, place)) << answer;
  const auto verdict = [](const std::string& text) {
    return text.substr(text.find("\nVerdict: "));
  };
  EXPECT_EQ(verdict(answer), verdict(console));
  const bool found = console.rfind("Findings: none.", 0) != 0;
  EXPECT_EQ(answer.rfind(found ? "Findings (rows and columns count from 1, "
                                 "each face as on the net):\n- "
                               : "Findings: none.\n",
                         0),
            0U)
      << answer;
}

}  // namespace
}  // namespace vestrel::check
