// The page's C++ side, compiled to WebAssembly: a cube file read by
// cubefile's own reader, checked by vestrel-check's code and solved by
// vestrel-solve's answer code, so that the page never disagrees with the
// programs. The page holds no reader, checker or solver of its own.
//
// A file is read in pieces (vestrel_read_begin, vestrel_read_feed as often
// as needed, vestrel_read_finish), so a file of any size passes through
// without being held. Answers are JSON texts that stay valid until the next
// call.
//
// The page shows vestrel-check's answer in the page's form (check_report.h's
// CheckForm): no drawing of the net, which the page draws itself, and for a
// cube painted on the page or taken from its address, whose words stand on
// no line a person has seen, places by face, row and column alone; for an
// opened file, its lines and its name.

#include <emscripten/emscripten.h>

#include <array>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <string_view>

#include "check/check_report.h"
#include "check/file_reading.h"
#include "check/net.h"
#include "cube/colours.h"
#include "cube/cube_state.h"
#include "cube/move_cycles.h"
#include "cubefile/cube_reader.h"
#include "solve/answer.h"
#include "solve/command_line.h"
#include "web/page_json.h"

namespace {

using vestrel::check::FileReading;
using vestrel::page::quoted;

struct Session {
  std::unique_ptr<FileReading> reading;
  std::unique_ptr<vestrel::CubeReader> reader;
  std::string answer;
};

Session& session() {
  static Session s;
  return s;
}

// The 54 stickers as the page's address writes them: each colour word, or
// "--" for a sticker the file did not give.
std::string stickerWords(const vestrel::CubeState& record, int filled) {
  std::string words;
  for (int s = 0; s < vestrel::kStickerCount; ++s) {
    words += s < filled ? vestrel::colourText(vestrel::stickerAt(record, s))
                        : std::string_view("--");
  }
  return words;
}

// One thread: the page's WebAssembly has no threads, and the answer is the
// one a single thread finds whatever their number.
const vestrel::solve::SolveFunction& solveFunction() {
  static const vestrel::solve::SolveSettings settings{
      vestrel::solve::kMaxFaceTurns, 1};
  static const vestrel::solve::SolveFunction solve =
      vestrel::solve::builtOnFirstUse(settings);
  return solve;
}

}  // namespace

extern "C" {

// Starts reading a new file.
EMSCRIPTEN_KEEPALIVE void vestrel_read_begin() {
  Session& s = session();
  s.reader.reset();
  s.reading = std::make_unique<FileReading>();
  s.reader = std::make_unique<vestrel::CubeReader>(s.reading->record,
                                                   &s.reading->words);
}

// The next bytes of the file; 1 when the reader wants no more of them.
EMSCRIPTEN_KEEPALIVE int vestrel_read_feed(const char* data, int size) {
  Session& s = session();
  if (!s.reader || s.reader->stopped()) return 1;
  s.reader->consume(data, static_cast<std::size_t>(size));
  return s.reader->stopped() ? 1 : 0;
}

// Ends the file and answers as vestrel-check does: {"status", "colourWords",
// "heardWords", "stickers", "text"}: the colour words read (at most 54) and
// heard (55 when there is one after the 54th), and vestrel-check's findings
// and verdict without colours, in the page's form. With lines (1), places
// name their lines and the findings' heading names the file name (UTF-8);
// without (0), places are named by face, row and column alone.
EMSCRIPTEN_KEEPALIVE const char* vestrel_read_finish(int lines,
                                                     const char* name) {
  Session& s = session();
  if (!s.reading) vestrel_read_begin();
  s.reader->finish();
  std::ostringstream text;
  vestrel::check::CheckForm form;
  form.drawing = false;
  form.lines = lines != 0;
  form.fileName = name != nullptr ? name : "";
  const int status = vestrel::check::writeCheck(
      text, *s.reading, vestrel::check::Colouring::kPlain, form);
  const int filled = s.reading->colourWords();
  s.answer =
      "{\"status\":" + std::to_string(status) +
      ",\"colourWords\":" + std::to_string(filled) +
      ",\"heardWords\":" + std::to_string(s.reading->words.heardColourWords()) +
      ",\"stickers\":" + quoted(stickerWords(s.reading->record, filled)) +
      ",\"text\":" + quoted(text.str()) + "}";
  return s.answer.c_str();
}

// Solves the cube last read as vestrel-solve solves a file of the given
// name (UTF-8): {"status", "out", "err"}, the texts it would print.
EMSCRIPTEN_KEEPALIVE const char* vestrel_solve_read(const char* name) {
  Session& s = session();
  vestrel::solve::CubeRead cube;
  if (s.reading) {
    cube.record = s.reading->record;
    cube.colourWords = s.reading->colourWords();
  }
  vestrel::solve::Answer answer;
  try {
    answer = vestrel::solve::answerCube(name != nullptr ? name : "cub0.txt",
                                        cube, solveFunction(),
                                        vestrel::solve::kMaxFaceTurns);
  } catch (const std::bad_alloc&) {
    answer = {vestrel::tools::kStatusFault, "",
              "internal fault: not enough memory for the solver's tables"};
  }
  s.answer = "{\"status\":" + std::to_string(answer.status) +
             ",\"out\":" + quoted(answer.out) +
             ",\"err\":" + quoted(answer.err) + "}";
  return s.answer.c_str();
}

// Where each sticker's colour comes from after move code (0..8, X0 to Z2),
// from vestrel's own move cycles: a JSON list of 54 sticker numbers, so
// that the page shows a solution's turns as vestrel makes them.
EMSCRIPTEN_KEEPALIVE const char* vestrel_move_sources(int code) {
  std::string sources = "[";
  std::array<int, vestrel::kStickerCount> from{};
  for (int s = 0; s < vestrel::kStickerCount; ++s)
    from[static_cast<std::size_t>(s)] = s;
  if (code >= 0 && code < vestrel::kMoveCount) {
    const vestrel::MoveCycles& move =
        vestrel::kMoveCycles[static_cast<std::size_t>(code)];
    for (int c = 0; c < move.count; ++c) {
      const vestrel::Cycle& cycle = move.cycles[static_cast<std::size_t>(c)];
      for (std::size_t i = 0; i < cycle.size(); ++i) {
        from[static_cast<std::size_t>(cycle[(i + 1) % cycle.size()])] =
            cycle[i];
      }
    }
  }
  for (int s = 0; s < vestrel::kStickerCount; ++s) {
    if (s > 0) sources += ',';
    sources += std::to_string(from[static_cast<std::size_t>(s)]);
  }
  session().answer = sources + "]";
  return session().answer.c_str();
}

// Builds the solver's tables now, rather than on the first solve.
EMSCRIPTEN_KEEPALIVE int vestrel_solver_prepare() {
  static const vestrel::solve::Solver solver;
  return 1;
}

}  // extern "C"
