#include "scan/answer_file.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#include "cubefile/cube_file.h"

namespace vestrel::scan {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The file that writing to path replaces: path itself, or where its links
// lead; or why path cannot be written.
struct Target {
  fs::path file;
  bool exists = false;
  std::optional<std::string> refusal;
};

Target targetOf(const std::string& path) {
  switch (fileEntryAt(path.c_str())) {
    case FileEntry::kMissing: return {path, false, std::nullopt};
    case FileEntry::kLinkToNothing:
      return {{}, false, "a link that points nowhere"};
    case FileEntry::kLinkLoop:
      return {{}, false, "a link that leads round in a loop, never to a file"};
    case FileEntry::kOther:
      return {{}, false, "not a regular file (a folder, a device or a pipe)"};
    case FileEntry::kPlainFile: break;
  }
  std::error_code error;
  const fs::path file = fs::canonical(path, error);
  if (error) return {{}, true, "the file cannot be found where it leads"};
  // Opened for update, not emptied: only to learn that it may be written.
  if (!File(std::fopen(file.string().c_str(), "r+b")))
    return {{}, true, "the file cannot be opened for writing"};
  return {file, true, std::nullopt};
}

// A name for the new file beside target that no file has, or nothing.
std::optional<fs::path> freshNameBeside(const fs::path& target) {
  std::random_device random;
  for (int tries = 0; tries < 100; ++tries) {
    std::string leaf = target.filename().string();
    leaf.insert(0, 1, '.');
    leaf.append(".vestrel-scan-")
        .append(std::to_string(random() % 1000000U))
        .append(".tmp");
    const fs::path name = target.parent_path() / leaf;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(name, error))) return name;
  }
  return std::nullopt;
}

// Writes text as the whole new file at path; false when any step fails.
bool writeNew(const fs::path& path, std::string_view text) {
  std::FILE* raw = std::fopen(path.string().c_str(), "wb");
  if (raw == nullptr) return false;
  File file(raw);
  const bool written =
      std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
      std::fflush(file.get()) == 0;
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace

std::optional<std::string> inputNamedBy(
    const std::string& output, const std::vector<std::string>& inputs) {
  const fs::path wanted = fs::path(output).lexically_normal();
  for (const std::string& input : inputs) {
    std::error_code error;
    if (fs::path(input).lexically_normal() == wanted ||
        (fs::equivalent(output, input, error) && !error)) {
      return input;
    }
  }
  return std::nullopt;
}

std::optional<std::string> writeWholeFile(const std::string& path,
                                          std::string_view text) {
  const Target target = targetOf(path);
  if (target.refusal) return target.refusal;
  const std::optional<fs::path> fresh = freshNameBeside(target.file);
  if (!fresh) return "no new file can be made in its folder";
  std::error_code error;
  if (!writeNew(*fresh, text)) {
    const bool made = fs::exists(*fresh, error);
    fs::remove(*fresh, error);
    return made ? "writing it failed part way (is the disk full?)"
                : "no new file can be made in its folder";
  }
  if (target.exists) {
    // The replaced file's rights stay with the name.
    const fs::file_status status = fs::status(target.file, error);
    if (!error) fs::permissions(*fresh, status.permissions(), error);
  }
  fs::rename(*fresh, target.file, error);
  if (error) {
    fs::remove(*fresh, error);
    return "the file cannot be replaced";
  }
  return std::nullopt;
}

}  // namespace vestrel::scan
