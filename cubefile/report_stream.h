#pragma once
// The buffered output stream of the report.
//
// Every line feed written is stored as carriage return and line feed, on
// every platform: the file is opened in binary mode and the carriage returns
// are written here. Once a write, a flush or the opening has failed the
// stream stays failed and drops everything later, and the run goes on.

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace vestrel {

class ReportStream {
 public:
  // Takes ownership of file; nullptr makes a stream that failed to open.
  explicit ReportStream(std::FILE* file)
      : file_(file), failed_(file == nullptr) {}
  ~ReportStream() { close(); }
  ReportStream(const ReportStream&) = delete;
  ReportStream& operator=(const ReportStream&) = delete;

  ReportStream& operator<<(std::string_view text);
  ReportStream& operator<<(char c);
  ReportStream& operator<<(std::int32_t number);
  ReportStream& operator<<(std::uint32_t number);

  // Writes out everything buffered and hands it to the system, so that the
  // file holds it even if the run is stopped before it ends.
  void flush();
  // Writes out the rest and closes the file; later writes are dropped
  // without counting as a failure.
  void close();

  bool failed() const { return failed_; }

 private:
  void put(char c) {
    if (used_ == sizeof buffer_) writeOut();
    buffer_[used_++] = c;
  }
  void writeOut();

  std::FILE* file_;
  bool failed_;
  std::size_t used_ = 0;
  char buffer_[1 << 16];
};

}  // namespace vestrel
