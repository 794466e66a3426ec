#include "check/file_reading.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace vestrel::check {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::optional<ReadFailure> refusal(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    return ReadFailure{"no such file"};
  }
  if (error) return ReadFailure{"cannot be read"};
  if (status.type() != fs::file_type::regular) {
    return ReadFailure{"not a regular file (a folder, a device or a pipe)"};
  }
  return std::nullopt;
}

}  // namespace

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
  if (auto refused = refusal(path)) return refused;
  const std::unique_ptr<std::FILE, FileCloser> file(
      std::fopen(path.c_str(), "rb"));
  if (!file) return ReadFailure{"cannot be opened"};
  char chunk[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    if (!reading.consume(chunk, got)) break;
    if (got < sizeof chunk) {
      if (std::ferror(file.get())) return ReadFailure{"cannot be read"};
      if (std::feof(file.get())) break;
    }
  }
  reading.finish();
  return std::nullopt;
}

void readCubeText(std::string_view text, FileReading& reading) {
  reading.consume(text.data(), text.size());
  reading.finish();
}

}  // namespace vestrel::check
