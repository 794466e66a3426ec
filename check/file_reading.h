#pragma once
// Reading a cube file twice over in one pass: vestrel's own reader fills the
// record exactly as vestrel would, and the word scanner notes where each
// word stands and which were skipped.

#include <cstddef>
#include <string>

#include "check/word_scan.h"
#include "cube/cube_state.h"
#include "cubefile/cube_reader.h"

namespace vestrel::check {

class FileReading {
 public:
  FileReading() : reader_(record_) {}
  FileReading(const FileReading&) = delete;
  FileReading& operator=(const FileReading&) = delete;

  // Takes the next bytes; false once neither reader needs more.
  bool consume(const char* data, std::size_t size);
  // The file has ended.
  void finish();

  // The stickers as vestrel reads them; those past colourWords() are 0.
  const CubeState& record() const { return record_; }
  int colourWords() const { return reader_.colourWords(); }
  bool complete() const { return reader_.complete(); }
  const WordScanner& words() const { return words_; }

 private:
  CubeState record_{};
  CubeReader reader_;
  WordScanner words_;
};

// Why a file could not be read: nothing, or a message without line ends.
struct ReadFailure {
  std::string message;
};

// Reads the file at path into reading. Only a regular file (or a link to
// one) is opened: a folder, device or pipe is refused before any read, so
// nothing can block or go on for ever. Returns the failure, if any.
std::optional<ReadFailure> readCubeFile(const std::string& path,
                                        FileReading& reading);

// Reads bytes held in memory.
void readCubeText(std::string_view text, FileReading& reading);

}  // namespace vestrel::check
