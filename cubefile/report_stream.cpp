/*
 * Every value passes through operator<<(char), which drops it once the stream has failed or closed
 * and otherwise buffers it through put; writeOut moves the buffer to the file, and flush and close
 * build on it.
 */
#include "cubefile/report_stream.h"

#include <charconv>

namespace vestrel {

ReportStream& ReportStream::operator<<(std::string_view text) {
  for (const char c : text) *this << c;
  return *this;
}

ReportStream& ReportStream::operator<<(char c) {
  if (failed_ || file_ == nullptr) return *this;
  // The carriage return goes in first, so "\n" reaches the file as "\r\n".
  if (c == '\n') put('\r');
  put(c);
  return *this;
}

ReportStream& ReportStream::operator<<(std::int32_t number) {
  char digits[16];
  // Sixteen bytes hold any 32-bit value (-2147483648 takes eleven), so to_chars cannot run out of
  // room.
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  return *this << std::string_view(
             digits, static_cast<std::size_t>(result.ptr - digits));
}

ReportStream& ReportStream::operator<<(std::uint32_t number) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  return *this << std::string_view(
             digits, static_cast<std::size_t>(result.ptr - digits));
}

void ReportStream::writeOut() {
  if (!failed_ && file_ != nullptr && used_ > 0 &&
      std::fwrite(buffer_, 1, used_, file_) != used_) {
    failed_ = true;
  }
  // Emptied even after a failed write, so put never overruns the buffer.
  used_ = 0;
}

void ReportStream::flush() {
  writeOut();
  if (failed_ || file_ == nullptr) return;
  if (std::fflush(file_) != 0) failed_ = true;
}

void ReportStream::close() {
  if (file_ == nullptr) return;
  writeOut();
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
}

}  // namespace vestrel
