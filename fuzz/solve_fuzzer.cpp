// Fuzz target: any bytes as a cube file for vestrel-solve, read by vestrel's
// own reader and answered with the real solver. The answer must be one of
// its defined forms: a solution for exactly the complete, real cubes, whose
// nine-move line this target replays with applyMove on the cube as read and
// which must solve it in at most 20 face turns; for every other cube its
// verdict and the pointer to vestrel-check; never an internal fault.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cube/moves.h"
#include "cubefile/cube_reader.h"
#include "finding.h"
#include "solve/answer.h"

namespace vestrel::fuzz {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Replays the move names of the line; false when a word is none.
bool replaySolves(CubeState cube, const std::string& line) {
  std::istringstream words(line);
  for (std::string w; words >> w;) {
    if (w.size() != 2 || w[0] < 'X' || w[0] > 'Z' || w[1] < '0' || w[1] > '2')
      return false;
    applyMove(cube, static_cast<MoveCode>(3 * (w[0] - 'X') + (w[1] - '0')));
  }
  return isSolved(cube);
}

void checkSolution(const std::vector<std::string>& lines, CubeState cube) {
  // The sixth line stands exactly when a middle layer turns, and says so.
  const bool middleTurns =
      lines.size() > 3 && (lines[3].find("X1") != std::string::npos ||
                           lines[3].find("Y1") != std::string::npos ||
                           lines[3].find("Z1") != std::string::npos);
  require(lines.size() == (middleTurns ? 6U : 5U),
          "a solution is not five lines, or six when a middle layer turns");
  require(lines[0].starts_with("cube.txt: a real cube, "),
          "a solution without its first line");
  const std::size_t open = lines[1].find('('), close = lines[1].find(')');
  require(lines[1].starts_with("Face turns (") && close != std::string::npos,
          "a solution without its face turns");
  const int turns = std::stoi(lines[1].substr(open + 1, close - open - 1));
  require(turns <= solve::kMaxFaceTurns, "more than 20 face turns");
  require(replaySolves(cube, lines[3]),
          "the nine-move line does not solve the cube with applyMove");
  require(lines[4].starts_with("Checked: "), "a solution without its check");
  require(!middleTurns || lines[5].starts_with("The middle-layer moves turn "),
          "a middle layer turns and the answer does not say so");
}

}  // namespace
}  // namespace vestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace vestrel;
  static const solve::SolveFunction solver = [] {
    auto shared = std::make_shared<solve::Solver>();
    return [shared](const PieceArrangement& arrangement, int maxTurns) {
      return shared->solve(arrangement, maxTurns);
    };
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  solve::CubeRead cube;
  CubeReader reader(cube.record);
  // In two pieces, split where the text itself says, as a file read in chunks.
  const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
  reader.consume(text.data(), split);
  reader.consume(text.data() + split, size - split);
  reader.finish();
  cube.colourWords = reader.colourWords();

  const solve::Answer answer = solve::answerCube("cube.txt", cube, solver, 20);
  fuzz::require(answer.err.empty(), "an internal fault");
  const bool real = reader.complete() &&
                    analyseCube(cube.record).verdict == Verdict::kSolvable;
  const std::vector<std::string> lines = fuzz::linesOf(answer.out);
  if (real) {
    fuzz::require(answer.status == tools::kStatusAllGood,
                  "a real cube without a solution");
    fuzz::checkSolution(lines, cube.record);
  } else {
    fuzz::require(answer.status == tools::kStatusFindings,
                  "a cube that is not real without status 1");
    fuzz::require(lines.size() == 2 && lines[0].starts_with("cube.txt: not ") &&
                      lines[1] ==
                          "No solution; vestrel-check cube.txt says "
                          "what is wrong.",
                  "a cube that is not real without its verdict and pointer");
  }
  return 0;
}
