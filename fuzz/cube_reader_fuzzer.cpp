// Fuzz target: any bytes as the content of "cub0.txt", fed to the reader in
// several chunkings and held against the word model. The reader must find
// the same colour words, fill the record with exactly their codes, use the
// bytes up to the end of the 54th colour word and not one more, and ignore
// whatever comes after that point.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cube/cube_state.h"
#include "cubefile/cube_reader.h"
#include "finding.h"
#include "word_model.h"

namespace vestrel::fuzz {
namespace {

// Sizes of the pieces the text is handed over in; they add up to the size.
using ChunkPlan = std::vector<std::size_t>;

ChunkPlan wholeText(std::size_t size) { return {size}; }

ChunkPlan byteByByte(std::size_t size) { return ChunkPlan(size, 1); }

// Pieces from 0 to a few hundred bytes, empty ones included, drawn from a
// generator seeded by the text itself so that a finding replays.
ChunkPlan piecesFromText(std::string_view text) {
  std::uint64_t state = 0xcbf29ce484222325u;
  for (const char c : text) {
    state = (state ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  }
  ChunkPlan plan{0};
  std::size_t planned = 0;
  while (planned < text.size()) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const std::size_t limit = state & 1 ? 9 : 301;
    const std::size_t piece =
        std::min<std::size_t>((state >> 1) % limit, text.size() - planned);
    plan.push_back(piece);
    planned += piece;
  }
  plan.push_back(0);
  return plan;
}

struct ReaderRun {
  CubeState record{};
  std::size_t used = 0;
  int colourWords = 0;
  bool complete = false;
};

// Feeds text to a reader piece by piece as readCube would, stopping when the
// reader leaves bytes unused, then offers it more bytes, which it must
// refuse, and ends the file.
ReaderRun feed(std::string_view text, const ChunkPlan& plan) {
  ReaderRun run;
  CubeReader reader(run.record);
  bool stopped = false;
  for (const std::size_t piece : plan) {
    const std::size_t used = reader.consume(text.data() + run.used, piece);
    require(used <= piece, "consume used more bytes than it was given");
    run.used += used;
    if (used < piece) {
      require(reader.complete(),
              "bytes left unused before the 54th colour word");
      stopped = true;
      break;
    }
    require(piece == 0 || !reader.complete(),
            "54th colour word ended but every byte given was used");
  }
  if (stopped) {
    const CubeState before = run.record;
    const std::string_view rest = text.substr(run.used);
    require(reader.consume(rest.data(), rest.size()) == 0,
            "bytes used after the 54th colour word");
    require(reader.consume("Be Rd\n", 6) == 0,
            "colour words used after the 54th colour word");
    reader.finish();
    require(run.record == before, "record changed after the 54th colour word");
  } else {
    reader.finish();
  }
  run.colourWords = reader.colourWords();
  run.complete = reader.complete();
  return run;
}

void requireSameAsModel(const ReaderRun& run, const WordModel& model) {
  require(run.colourWords == static_cast<int>(model.codes.size()),
          "number of colour words differs from the model");
  require(run.complete == model.complete(),
          "complete() differs from the model");
  require(run.used == model.end,
          "bytes used differ from the end of the 54th colour word");
  for (int s = 0; s < kStickerCount; ++s) {
    const int expected = s < run.colourWords ? model.codes[s] : 0;
    require(stickerAt(run.record, s) == expected,
            "sticker differs from the model");
  }
  require(run.record.bytes == packedRecord(model.codes),
          "record bytes other than the stickers were written");
}

void checkChunkings(std::string_view text, const WordModel& model) {
  requireSameAsModel(feed(text, wholeText(text.size())), model);
  requireSameAsModel(feed(text, byteByByte(text.size())), model);
  requireSameAsModel(feed(text, piecesFromText(text)), model);
}

// Whatever follows the white-space byte that ends the 54th colour word
// cannot matter: replace it by other bytes (here the text reversed) and the
// reader must give the same record and use the same bytes.
void checkOtherTail(std::string_view text, const WordModel& model) {
  if (!model.complete()) return;
  std::string changed(text.substr(0, model.end));
  changed += model.end < text.size() ? text[model.end] : '\n';
  changed.append(text.rbegin(), text.rend());
  changed += " Rd Rd";
  const ReaderRun run = feed(changed, piecesFromText(changed));
  requireSameAsModel(run, model);
}

// The whole path through a file stream, as the program reads "cub0.txt".
void checkFromFile(std::string_view text, const WordModel& model) {
  std::string bytes(text);
  std::FILE* file = bytes.empty() ? std::fopen("/dev/null", "rb")
                                  : fmemopen(bytes.data(), bytes.size(), "rb");
  if (file == nullptr) return;
  CubeState record{};
  const ReadResult result = readCube(file, record);
  std::fclose(file);
  require(result.status == (model.complete() ? ReadStatus::kComplete
                                             : ReadStatus::kIncomplete),
          "readCube status differs from the model");
  require(result.colourWords == static_cast<int>(model.codes.size()),
          "readCube count differs from the model");
  require(record.bytes == packedRecord(model.codes),
          "readCube record differs from the model");
}

}  // namespace
}  // namespace vestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace vestrel::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const WordModel model = modelWords(text);
  checkChunkings(text, model);
  checkOtherTail(text, model);
  checkFromFile(text, model);
  return 0;
}
