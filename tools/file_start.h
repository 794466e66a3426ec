#pragma once
// What the start of a cube file tells a person who typed it, beyond the
// cube: whether it is empty, and whether it begins with a UTF-8 byte order
// mark, which some editors put there unasked. vestrel reads bytes and skips
// no mark: glued to the first colour word, the mark makes that word a note,
// and every later sticker moves up a place.

#include <string_view>

#include "cubefile/cube_reader.h"

namespace vestrel::tools {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What both tools say about such a mark.
inline constexpr std::string_view kByteOrderMarkAdvice =
    "the file begins with a byte order mark, which vestrel does not skip; "
    "save it without one";

// True for a word that is a byte order mark with a colour word glued on.
bool isMarkedColourWord(std::string_view word);

// Hears a file's words for what its start tells; vestrel's reading of the
// cube is the same with it as without.
class FileStart final : public WordListener {
 public:
  bool heard(const HeardWord& word) override;
  void fileEnded(long long lastLine) override { empty_ = lastLine == 0; }

  // Not a byte in it; known once the file has ended.
  bool empty() const { return empty_; }
  // Its first word is a byte order mark glued to a colour word.
  bool markedColourWord() const { return markedColourWord_; }

 private:
  bool firstWord_ = true;
  bool markedColourWord_ = false;
  bool empty_ = false;
};

}  // namespace vestrel::tools
