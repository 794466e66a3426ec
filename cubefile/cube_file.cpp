#include "cubefile/cube_file.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace vestrel {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::optional<std::string> refusal(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return "no such file";
  if (error) return "cannot be read";
  if (status.type() != fs::file_type::regular) {
    return "not a regular file (a folder, a device or a pipe)";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> readNamedFile(const std::string& path,
                                         const ByteSink& take) {
  if (auto refused = refusal(path)) return refused;
  const std::unique_ptr<std::FILE, FileCloser> file(
      std::fopen(path.c_str(), "rb"));
  if (!file) return "cannot be opened";
  char chunk[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    if (!take(chunk, got)) break;
    if (got < sizeof chunk) {
      if (std::ferror(file.get())) return "cannot be read";
      if (std::feof(file.get())) break;
    }
  }
  return std::nullopt;
}

std::string nameOnOneLine(std::string_view name) {
  std::string text(name);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

}  // namespace vestrel
