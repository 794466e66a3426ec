// Fuzz target: any bytes as "cub0.txt" for the real executable, run in a
// fresh folder. Whatever the input, the program must end by itself with
// status 0 or 1, write nothing to the console, leave "cub0.txt" as it was
// and write a report of one of the defined forms: for fewer than 54 colour
// words the banner and the count, otherwise the banner, the cube the word
// model reads from the same bytes, and one outcome of the search.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "finding.h"
#include "support/expected_report.h"
#include "support/program_run.h"
#include "word_model.h"

namespace vestrel::fuzz {
namespace {

// Most of the table's 1,048,575 positions can be expanded.
constexpr std::uint32_t kMostEntries = 1048575;

// A report from an earlier run; the program must replace it.
constexpr std::string_view kEarlierReport =
    "an earlier report\r\nRun Engine quitted";

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// "N)\tXd\r\n" for N = 0, 1, ... up to the end of entries; counts them.
std::uint32_t countMoveEntries(std::string_view entries) {
  std::uint32_t count = 0;
  while (!entries.empty()) {
    const std::string number = std::to_string(count);
    require(startsWith(entries, number + ")\t"),
            "move entry number out of order");
    entries.remove_prefix(number.size() + 2);
    require(entries.size() >= 4, "move entry cut short");
    require(entries[0] >= 'X' && entries[0] <= 'Z',
            "move entry axis not X, Y or Z");
    require(entries[1] >= '0' && entries[1] <= '2',
            "move entry layer not 0, 1 or 2");
    require(entries.substr(2, 2) == "\r\n", "move entry not ended by CR LF");
    entries.remove_prefix(4);
    ++count;
  }
  return count;
}

// What follows the cube section: "Run Engine quitted" and one outcome.
void checkOutcome(std::string_view outcome, bool inputSolved) {
  constexpr std::string_view kQuitted = "\r\nRun Engine quitted";
  constexpr std::string_view kMoveListHead = "Pure moves Moves performed";
  require(startsWith(outcome, kQuitted),
          "no end-of-search line after the cube");
  outcome.remove_prefix(kQuitted.size());
  if (outcome == "\r\nStackOverflow") {
    require(!inputSolved, "table full for a solved input");
  } else if (outcome == "\r\nNo Sucess") {
    require(!inputSolved, "no success for a solved input");
  } else {
    require(startsWith(outcome, kMoveListHead), "outcome of no defined form");
    outcome.remove_prefix(kMoveListHead.size());
    const std::uint32_t entries = countMoveEntries(outcome);
    require(entries <= kMostEntries,
            "more move entries than expandable positions");
    if (inputSolved) {
      require(entries == 0, "moves listed for a solved input");
    } else {
      require(entries > 0, "no moves listed for an unsolved input");
    }
  }
}

e2e::Stickers stickersOf(const WordModel& model) {
  e2e::Stickers stickers{};
  std::copy(model.codes.begin(), model.codes.end(), stickers.begin());
  return stickers;
}

void checkRun(const std::string& cubeFile) {
  const WordModel model = modelWords(cubeFile);
  e2e::Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFile);
  workspace.writeFile("outcub.txt", std::string(kEarlierReport));

  e2e::RunOptions options;
  options.timeout = std::chrono::minutes(3);
  const e2e::RunResult result = workspace.run(options);
  require(!result.timedOut, "the program did not end");
  require(result.signal == 0, "the program was ended by a signal");
  require(result.out.empty() && result.err.empty(),
          "the program wrote to the console");
  require(workspace.readFile("cub0.txt") == cubeFile, "cub0.txt changed");

  const auto report = workspace.readFile("outcub.txt");
  require(report.has_value(), "no report");
  if (!model.complete()) {
    require(result.exitStatus == 1,
            "exit status not 1 for too few colour words");
    require(
        *report == e2e::incompleteReport(static_cast<int>(model.codes.size())),
        "report for too few colour words not of the defined form");
    return;
  }
  require(result.exitStatus == 0, "exit status not 0 for a complete cube");
  const std::string cubeSection = e2e::cubeSectionBytes(stickersOf(model));
  require(startsWith(*report, cubeSection),
          "banner and cube differ from the first 54 colour words");
  checkOutcome(std::string_view(*report).substr(cubeSection.size()),
               showsOneColourPerFace(model.codes));
}

}  // namespace
}  // namespace vestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  vestrel::fuzz::checkRun(
      std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
