/*
 * Notes whether a cube file's very first word is a UTF-8 byte order mark glued to a colour word,
 * as FileStart hears the file's words.
 */
#include "tools/file_start.h"

#include <algorithm>

#include "cube/colours.h"

namespace vestrel::tools {

bool isMarkedColourWord(std::string_view word) {
  if (!word.starts_with(kByteOrderMark)) return false;
  word.remove_prefix(kByteOrderMark.size());
  return std::find(kColourTexts.begin(), kColourTexts.end(), word) !=
         kColourTexts.end();
}

bool FileStart::heard(const HeardWord& word) {
  // Only the first word is looked at, and a word marked cut never counts.
  if (firstWord_)
    markedColourWord_ = !word.cut && isMarkedColourWord(word.head);
  firstWord_ = false;
  // Nothing after the 54th colour word matters here.
  return false;
}

}  // namespace vestrel::tools
