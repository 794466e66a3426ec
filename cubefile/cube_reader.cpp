#include "cubefile/cube_reader.h"

#include <string_view>

#include "cube/colours.h"

namespace vestrel {

std::size_t CubeReader::consume(const char* data, std::size_t size) {
  return listener_ == nullptr ? consumeUnheard(data, size)
                              : consumeHeard(data, size);
}

// vestrel's own reading: no line count, and no more than two bytes of a
// word kept.
std::size_t CubeReader::consumeUnheard(const char* data, std::size_t size) {
  std::size_t used = 0;
  while (used < size && !complete()) {
    const auto c = static_cast<unsigned char>(data[used]);
    if (isWordSpace(c)) {
      endUnheardWord();
      if (complete()) return used;
    } else if (wordLength_ < 3) {
      if (wordLength_ < 2) word_[wordLength_] = c;
      ++wordLength_;
    }
    ++used;
  }
  return used;
}

void CubeReader::endUnheardWord() {
  if (wordLength_ == 2 && !complete()) {
    const std::string_view word(reinterpret_cast<const char*>(word_), 2);
    const ColourCode code = colourCodeOf(word);
    if (code != 0) setSticker(target_, colourWords_++, code);
  }
  wordLength_ = 0;
}

std::size_t CubeReader::consumeHeard(const char* data, std::size_t size) {
  std::size_t used = 0;
  while (used < size && !stopped_) {
    const auto c = static_cast<unsigned char>(data[used]);
    if (isWordSpace(c)) {
      endHeardWord();
      if (stopped_) return used;
      if (c == '\n') ++lineFeeds_;
      openLine_ = c != '\n';
    } else {
      if (wordLength_ == 0) wordLine_ = lineFeeds_ + 1;
      openLine_ = true;
      if (wordLength_ < kHeardWordBytes) word_[wordLength_] = c;
      if (wordLength_ <= kHeardWordBytes) ++wordLength_;
    }
    ++used;
  }
  return used;
}

void CubeReader::endHeardWord() {
  if (wordLength_ == 0) return;
  HeardWord heard;
  heard.cut = wordLength_ > kHeardWordBytes;
  heard.head = std::string_view(reinterpret_cast<const char*>(word_),
                                heard.cut ? kHeardWordBytes : wordLength_);
  heard.line = wordLine_;
  heard.colour = wordLength_ == 2 ? colourCodeOf(heard.head) : 0;
  if (heard.colour != 0) {
    heard.sticker = colourWords_;
    if (!complete()) setSticker(target_, colourWords_++, heard.colour);
  }
  const bool more = listener_->heard(heard);
  // The word that completes the cube asks, as every later one does, whether
  // to go on.
  stopped_ = complete() && !more;
  wordLength_ = 0;
}

void CubeReader::finish() {
  if (stopped()) return;
  if (listener_ == nullptr) {
    endUnheardWord();
  } else {
    endHeardWord();
    if (!stopped_) listener_->fileEnded(lineFeeds_ + (openLine_ ? 1 : 0));
  }
  stopped_ = true;
}

ReadResult readCube(std::FILE* file, CubeState& position,
                    WordListener* listener) {
  CubeReader reader(position, listener);
  char chunk[1 << 16];
  while (!reader.stopped()) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
    reader.consume(chunk, got);
    if (got < sizeof chunk) {
      // A short read means the end of the file or an error. One that sets
      // neither flag (Wine's C run-time does so for a stream opened for
      // writing only) counts as an error, so that the loop never spins.
      if (std::feof(file) && !std::ferror(file)) {
        reader.finish();
        break;
      }
      if (reader.complete()) break;
      return {ReadStatus::kReadError, reader.colourWords()};
    }
  }
  return {reader.complete() ? ReadStatus::kComplete : ReadStatus::kIncomplete,
          reader.colourWords()};
}

}  // namespace vestrel
