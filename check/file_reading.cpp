#include "check/file_reading.h"

#include <utility>

#include "cubefile/cube_file.h"

namespace vestrel::check {

bool FileReading::consume(const char* data, std::size_t size) {
  reader_.consume(data, size);
  return words_.consume(data, size);
}

void FileReading::finish() {
  reader_.finish();
  words_.finish();
}

std::optional<ReadFailure> readCubeFile(const std::string& path,
                                        FileReading& reading) {
  if (auto failure =
          readNamedFile(path, [&reading](const char* data, std::size_t size) {
            return reading.consume(data, size);
          })) {
    return ReadFailure{std::move(*failure)};
  }
  reading.finish();
  return std::nullopt;
}

void readCubeText(std::string_view text, FileReading& reading) {
  reading.consume(text.data(), text.size());
  reading.finish();
}

}  // namespace vestrel::check
