#pragma once
// Turns the text of "cub0.txt" into a cube record.
//
// The file is a sequence of words: runs of bytes none of which is one of the
// six white-space characters (space, tab, line feed, vertical tab, form feed,
// carriage return). A colour word is a word equal byte for byte to one of
// the six colour texts; every other word is skipped. The first 54 colour
// words give the stickers 0..53 in order, and nothing after the 54th is read.

#include <cstddef>
#include <cstdio>

#include "cube/cube_state.h"

namespace vestrel {

inline constexpr bool isWordSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

// Reads the file in pieces as they come, holding no more of a word than it
// takes to tell whether it is a colour word, so any word length is fine.
class CubeReader {
 public:
  // Colour word i sets sticker i of target as it arrives; the other
  // stickers of target are left as they are.
  explicit CubeReader(CubeState& target) : target_(target) {}

  // Takes the next bytes of the file and returns how many it used: all of
  // them, unless the 54th colour word ended among them, in which case the
  // white-space byte after that word and everything later stay unread.
  std::size_t consume(const char* data, std::size_t size);

  // The file has ended: a word still open ends here.
  void finish() { endWord(); }

  bool complete() const { return colourWords_ == kStickerCount; }
  int colourWords() const { return colourWords_; }

 private:
  void endWord();

  CubeState& target_;
  int colourWords_ = 0;
  // The first bytes of the open word; a length of 3 stands for "longer than
  // any colour text".
  unsigned char word_[2] = {0, 0};
  int wordLength_ = 0;
};

enum class ReadStatus {
  kComplete,    // 54 colour words read
  kIncomplete,  // the file ended first
  kReadError,   // the file could not be read
};

struct ReadResult {
  ReadStatus status;
  int colourWords;
};

// Reads file into record: its first 54 colour words set the stickers, and
// with fewer the stickers beyond them are left as they are.
ReadResult readCube(std::FILE* file, CubeState& record);

}  // namespace vestrel
