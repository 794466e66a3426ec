/*
 * Fills a FileReading with vestrel's own cube file reader, from a named file or from bytes in
 * memory, with reading.words listening to every word heard.
 */
#include "check/file_reading.h"

#include <utility>

#include "cubefile/cube_file.h"
#include "cubefile/cube_reader.h"

namespace vestrel::check {

std::optional<ReadFailure> readCubeFile(const std::string& path,
                                        FileReading& reading) {
  // Filled by the reader but not kept.
  ReadResult result{};
  if (auto failure =
          readNamedCubeFile(path, reading.record, result, &reading.words)) {
    return ReadFailure{std::move(*failure)};
  }
  return std::nullopt;
}

void readCubeText(std::string_view text, FileReading& reading) {
  CubeReader reader(reading.record, &reading.words);
  reader.consume(text.data(), text.size());
  reader.finish();
}

}  // namespace vestrel::check
