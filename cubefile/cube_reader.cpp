#include "cubefile/cube_reader.h"

#include <string_view>

#include "cube/colours.h"

namespace vestrel {

std::size_t CubeReader::consume(const char* data, std::size_t size) {
  std::size_t used = 0;
  while (used < size && !complete()) {
    const auto c = static_cast<unsigned char>(data[used]);
    if (isWordSpace(c)) {
      endWord();
      if (complete()) return used;
    } else if (wordLength_ < 3) {
      if (wordLength_ < 2) word_[wordLength_] = c;
      ++wordLength_;
    }
    ++used;
  }
  return used;
}

void CubeReader::endWord() {
  if (wordLength_ == 2 && !complete()) {
    const std::string_view word(reinterpret_cast<const char*>(word_), 2);
    const ColourCode code = colourCodeOf(word);
    if (code != 0) setSticker(target_, colourWords_++, code);
  }
  wordLength_ = 0;
}

ReadResult readCube(std::FILE* file, CubeState& record) {
  CubeReader reader(record);
  char chunk[1 << 16];
  while (!reader.complete()) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
    reader.consume(chunk, got);
    if (got < sizeof chunk) {
      if (std::ferror(file)) {
        return {ReadStatus::kReadError, reader.colourWords()};
      }
      if (std::feof(file)) {
        reader.finish();
        break;
      }
    }
  }
  return {reader.complete() ? ReadStatus::kComplete : ReadStatus::kIncomplete,
          reader.colourWords()};
}

}  // namespace vestrel
