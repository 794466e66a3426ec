#pragma once
// A cube file read by vestrel's own reader (cubefile/cube_reader.h), with
// the checker's notes on its words heard along the way: the record is the
// one vestrel fills, and a file the checker cannot read is one vestrel
// calls unreadable.

#include <optional>
#include <string>
#include <string_view>

#include "check/file_words.h"
#include "cube/cube_state.h"

namespace vestrel::check {

struct FileReading {
  // The stickers as vestrel reads them; those past colourWords() are 0.
  CubeState record{};
  FileWords words;

  int colourWords() const { return words.colourWords(); }
  bool complete() const { return colourWords() == kStickerCount; }
};

// Why a file could not be read: a message without line ends.
struct ReadFailure {
  std::string message;
};

// Reads the file at path into reading, or returns why it cannot be read.
std::optional<ReadFailure> readCubeFile(const std::string& path,
                                        FileReading& reading);

// Reads bytes held in memory, as the file would be read.
void readCubeText(std::string_view text, FileReading& reading);

}  // namespace vestrel::check
