/*
 * Tells what stands under a name before opening it, so only a plain file or a link to one reaches
 * fopen. Both by-name readers build on that test, hand the file to a unique_ptr with FileCloser so
 * that every return closes it, and report each fault as a one-line message.
 */
#include "cubefile/cube_file.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace vestrel {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string whyNotOpened(CubeFileFault fault) {
  switch (fault) {
    case CubeFileFault::kMissing: return "no such file";
    case CubeFileFault::kNotAPlainFile:
      return "not a regular file (a folder, a device or a pipe)";
    case CubeFileFault::kLinkToNothing: return "a link that points nowhere";
    case CubeFileFault::kLinkLoop:
      return "a link that leads round in a loop, never to a file";
    case CubeFileFault::kCannotOpen:
    case CubeFileFault::kNone: break;
  }
  return "cannot be opened";
}

}  // namespace

FileEntry fileEntryAt(const char* name) {
  namespace fs = std::filesystem;
  std::error_code error;
  // status follows links, so not_found means either no name at all or a link whose target is gone;
  // symlink_status, which does not follow links, tells the two apart.
  const fs::file_status status = fs::status(name, error);
  if (status.type() == fs::file_type::not_found) {
    const fs::file_status link = fs::symlink_status(name, error);
    return link.type() == fs::file_type::not_found ? FileEntry::kMissing
                                                   : FileEntry::kLinkToNothing;
  }
  if (error == std::errc::too_many_symbolic_link_levels)
    return FileEntry::kLinkLoop;
  // Any other error leaves the kind unknown, and the name is refused like a folder or a device.
  if (error) return FileEntry::kOther;
  return status.type() == fs::file_type::regular ? FileEntry::kPlainFile
                                                 : FileEntry::kOther;
}

OpenedCubeFile openCubeFileToRead(const char* name) {
  switch (fileEntryAt(name)) {
    case FileEntry::kMissing: return {nullptr, CubeFileFault::kMissing};
    case FileEntry::kLinkToNothing:
      return {nullptr, CubeFileFault::kLinkToNothing};
    case FileEntry::kLinkLoop: return {nullptr, CubeFileFault::kLinkLoop};
    case FileEntry::kOther: return {nullptr, CubeFileFault::kNotAPlainFile};
    case FileEntry::kPlainFile: break;
  }
  std::FILE* file = std::fopen(name, "rb");
  return {file,
          file == nullptr ? CubeFileFault::kCannotOpen : CubeFileFault::kNone};
}

std::optional<std::string> readNamedCubeFile(const std::string& path,
                                             CubeState& position,
                                             ReadResult& result,
                                             WordListener* listener) {
  const OpenedCubeFile opened = openCubeFileToRead(path.c_str());
  if (opened.fault != CubeFileFault::kNone) return whyNotOpened(opened.fault);
  // The file is owned only after the fault check, so the pointer is never null here; result is
  // written only when the file opened.
  const std::unique_ptr<std::FILE, FileCloser> file(opened.file);
  result = readCube(file.get(), position, listener);
  if (result.status == ReadStatus::kReadError) return "cannot be read";
  return std::nullopt;
}

std::optional<std::string> readNamedFileStart(const std::string& path,
                                              std::size_t most,
                                              std::string& bytes) {
  const OpenedCubeFile opened = openCubeFileToRead(path.c_str());
  if (opened.fault != CubeFileFault::kNone) return whyNotOpened(opened.fault);
  const std::unique_ptr<std::FILE, FileCloser> file(opened.file);
  bytes.clear();
  constexpr std::size_t kChunk = std::size_t{1} << 16;
  while (bytes.size() < most) {
    const std::size_t had = bytes.size();
    // The string grows by at most 64 KiB at a time, so a large limit costs little for a small
    // file. Example: most 100001 and a 70000-byte file read 65536, then 4464 of the 34465 asked,
    // then 0, leaving 70000 bytes.
    bytes.resize(had + std::min(kChunk, most - had));
    const std::size_t got =
        std::fread(bytes.data() + had, 1, bytes.size() - had, file.get());
    bytes.resize(had + got);
    if (got == 0) break;
  }
  if (std::ferror(file.get()) != 0) return "cannot be read";
  return std::nullopt;
}

std::string nameOnOneLine(std::string_view name) {
  std::string text(name);
  for (char& c : text) {
    // The cast keeps bytes 0x80 and above from reading as negative, so they stay as they are; only
    // bytes below 0x20 and 0x7F become '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

}  // namespace vestrel
