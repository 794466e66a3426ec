#pragma once
// Turns the text of a cube file into a cube record: the one place that
// splits a cube file into words (cubefile/cube_file.h decides which files
// are read at all).
//
// The file is a sequence of words: runs of bytes none of which is one of the
// six white-space characters (space, tab, line feed, vertical tab, form feed,
// carriage return). A colour word is a word equal byte for byte to one of
// the six colour texts; every other word is skipped. The first 54 colour
// words give the stickers 0..53 in order, and nothing after the 54th is read.

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "cube/cube_state.h"

namespace vestrel {

inline constexpr bool isWordSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

// How many bytes of a word a listener is shown; a longer word is cut there.
inline constexpr std::size_t kHeardWordBytes = 256;

// One word as the reader tells it to a listener.
struct HeardWord {
  // The word's first bytes: all of them unless cut.
  std::string_view head;
  bool cut = false;  // the word goes on past head
  // The line of its first byte, counted from 1: a line feed ends a line, so
  // a CR LF ends one and a lone carriage return ends none.
  long long line = 0;
  ColourCode colour = 0;  // 1..6 for a colour word, 0 for a skipped word
  // The sticker a colour word set, 0..53; kStickerCount for a colour word
  // after the 54th, which sets none; -1 for a skipped word.
  int sticker = -1;
};

// Hears every word the reader splits off, in file order, for a tool that
// wants to say more about a file than which cube it holds. vestrel itself
// reads without one.
class WordListener {
 public:
  virtual ~WordListener() = default;
  // The word that just ended. Once the 54th colour word has been read, the
  // answer says whether to go on and hear the words after it (the reader
  // stops when it is false, or at once without a listener); before that it
  // is not asked for.
  virtual bool heard(const HeardWord& word) = 0;
  // The file has ended with its last word heard. lastLine is the line of its
  // last byte (a line feed at the very end starts none), 0 for an empty file.
  virtual void fileEnded(long long lastLine) = 0;
};

// Reads the file in pieces as they come, holding no more of a word than it
// takes to tell whether it is a colour word (or, for a listener, than
// kHeardWordBytes), so any word length is fine.
class CubeReader {
 public:
  // Colour word i sets sticker i of target as it arrives; the other
  // stickers of target are left as they are. listener, when given, hears
  // every word and must outlive the reader.
  explicit CubeReader(CubeState& target, WordListener* listener = nullptr)
      : target_(target), listener_(listener) {}

  // Takes the next bytes of the file and returns how many it used: all of
  // them, unless the reader stopped among them, in which case the
  // white-space byte after the last word it took and everything later stay
  // unread. It stops at the end of the 54th colour word, or, with a
  // listener, at the end of the first word after that whose listener says
  // it has heard enough.
  std::size_t consume(const char* data, std::size_t size);

  // The file has ended: a word still open ends here, and a listener hears
  // that the file has ended (unless the reader had stopped).
  void finish();

  bool complete() const { return colourWords_ == kStickerCount; }
  int colourWords() const { return colourWords_; }
  // No more bytes are taken.
  bool stopped() const {
    return stopped_ || (listener_ == nullptr && complete());
  }

 private:
  // Without a listener: vestrel's own loop, nothing more than it needs.
  std::size_t consumeUnheard(const char* data, std::size_t size);
  void endUnheardWord();
  std::size_t consumeHeard(const char* data, std::size_t size);
  void endHeardWord();

  CubeState& target_;
  WordListener* listener_;
  int colourWords_ = 0;
  // The first bytes of the open word. Without a listener only two are kept,
  // and a length of 3 stands for "longer than any colour text"; with one,
  // kHeardWordBytes, and a length one more stands for "cut".
  unsigned char word_[kHeardWordBytes] = {};
  std::size_t wordLength_ = 0;
  // Set by finish(), and with a listener when it has heard enough.
  bool stopped_ = false;
  // Counted only for a listener.
  long long lineFeeds_ = 0;
  bool openLine_ = false;  // bytes since the last line feed
  long long wordLine_ = 0;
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

// Reads file into position: its first 54 colour words set the stickers, and
// with fewer the stickers beyond them are left as they are. A listener hears
// every word read; a read error after the 54th colour word, which only a
// listener asking for more can meet, leaves the cube complete.
ReadResult readCube(std::FILE* file, CubeState& position,
                    WordListener* listener = nullptr);

}  // namespace vestrel
