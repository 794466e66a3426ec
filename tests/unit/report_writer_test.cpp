// The report stream and the texts of the report: every line feed stored as
// CR LF and nothing else changed, plain decimal numbers, the banner and the
// cube laid out line by line, the three outcomes, and a stream that failed
// or was closed dropping what comes after.

#include "cubefile/report_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cube/cube_state.h"
#include "cube/move_code.h"
#include "cube/search_outcome.h"
#include "cubefile/contact_address.h"
#include "cubefile/report_stream.h"
#include "support/cube_builders.h"
#include "support/expected_report.h"

namespace vestrel {
namespace {

using e2e::withCrLf;

std::string contentsOf(std::FILE* file) {
  std::string contents;
  std::rewind(file);
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    contents.append(chunk, got);
  return contents;
}

// The bytes that write leaves in a fresh temporary file, read back once the
// stream has written out everything it buffered.
std::string bytesWrittenBy(const std::function<void(ReportStream&)>& write) {
  std::FILE* const file = std::tmpfile();
  if (file == nullptr) {
    ADD_FAILURE() << "no temporary file";
    return {};
  }
  ReportStream report(file);
  write(report);
  report.flush();
  EXPECT_FALSE(report.failed());
  const std::string contents = contentsOf(file);
  std::fseek(file, 0, SEEK_END);
  return contents;
}

// A file of its own under the temporary folder, removed afterwards, for the
// cases that must read the file after the stream has closed it.
class NamedFile {
 public:
  NamedFile()
      : path_(std::filesystem::temp_directory_path() /
              ("vestrel-report-test-" + std::to_string(std::random_device{}()) +
               ".txt")) {}
  ~NamedFile() { std::filesystem::remove(path_); }
  NamedFile(const NamedFile&) = delete;
  NamedFile& operator=(const NamedFile&) = delete;

  std::FILE* open(const char* mode) const {
    return std::fopen(path_.string().c_str(), mode);
  }
  std::string contents() const {
    std::FILE* const file = open("rb");
    if (file == nullptr) return "<missing>";
    const std::string text = contentsOf(file);
    std::fclose(file);
    return text;
  }

 private:
  std::filesystem::path path_;
};

// ------------------------------------------------------------------ stream

TEST(ReportStream, StoresEveryLineFeedAsCrLfAndChangesNothingElse) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  const std::string texts[] = {
      everyByte, "\n", "\n\n", "\r\n", "a\rb\n\rc", "line\nline\n",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(bytesWrittenBy([&](ReportStream& r) { r << text; }),
              withCrLf(text));
    EXPECT_EQ(bytesWrittenBy([&](ReportStream& r) {
                for (const char c : text) r << c;
              }),
              withCrLf(text));
  }
}

TEST(ReportStream, TextLongerThanItsBufferIsWrittenWhole) {
  std::string text;
  for (int i = 0; text.size() < 300'000; ++i) {
    text += std::to_string(i);
    text += i % 7 == 0 ? "\n" : "\t";
  }
  EXPECT_EQ(bytesWrittenBy([&](ReportStream& r) { r << text; }),
            withCrLf(text));
  // One line feed at every place, so that a CR LF pair falls across every
  // point where the stream could write out its buffer.
  const std::string lineFeeds(140'000, '\n');
  EXPECT_EQ(bytesWrittenBy([&](ReportStream& r) { r << lineFeeds; }),
            withCrLf(lineFeeds));
}

TEST(ReportStream, NumbersArePlainDecimal) {
  struct Case {
    std::int64_t value;
    bool isSigned;
    const char* text;
  };
  const Case cases[] = {
      {0, true, "0"},
      {9, true, "9"},
      {10, true, "10"},
      {1'048'575, true, "1048575"},
      {-1, true, "-1"},
      {-10, true, "-10"},
      {std::numeric_limits<std::int32_t>::max(), true, "2147483647"},
      {std::numeric_limits<std::int32_t>::min(), true, "-2147483648"},
      {0, false, "0"},
      {9, false, "9"},
      {10, false, "10"},
      {100, false, "100"},
      {1'048'575, false, "1048575"},
      {std::numeric_limits<std::uint32_t>::max(), false, "4294967295"},
  };
  for (const Case& c : cases) {
    const std::string written = bytesWrittenBy([&](ReportStream& r) {
      if (c.isSigned) {
        r << static_cast<std::int32_t>(c.value);
      } else {
        r << static_cast<std::uint32_t>(c.value);
      }
    });
    EXPECT_EQ(written, c.text)
        << (c.isSigned ? "signed " : "unsigned ") << c.value;
  }
}

TEST(ReportStream, FlushPutsWhatIsBufferedIntoTheFile) {
  NamedFile named;
  std::FILE* const file = named.open("wb");
  ASSERT_NE(file, nullptr);
  ReportStream report(file);
  report << "Banner\n";
  report.flush();
  EXPECT_EQ(named.contents(), "Banner\r\n");
  report << "Outcome";
  report.close();
  EXPECT_FALSE(report.failed());
  EXPECT_EQ(named.contents(), "Banner\r\nOutcome");
}

TEST(ReportStream, WritesAfterCloseAreDroppedAndClosingTwiceIsHarmless) {
  NamedFile named;
  std::FILE* const file = named.open("wb");
  ASSERT_NE(file, nullptr);
  ReportStream report(file);
  report << "kept\n" << std::int32_t{7};
  report.close();
  report << "dropped\n" << std::int32_t{8} << std::uint32_t{9} << 'x';
  report.flush();
  report.close();
  EXPECT_FALSE(report.failed());
  EXPECT_EQ(named.contents(), "kept\r\n7");
}

TEST(ReportStream, DestructionWritesOutTheRest) {
  NamedFile named;
  {
    std::FILE* const file = named.open("wb");
    ASSERT_NE(file, nullptr);
    ReportStream report(file);
    report << "last line\n";
  }
  EXPECT_EQ(named.contents(), "last line\r\n");
}

TEST(ReportStream, StreamThatFailedToOpenDropsEverything) {
  ReportStream report(nullptr);
  EXPECT_TRUE(report.failed());
  report << "text\n" << 'c' << std::int32_t{-5} << std::uint32_t{5};
  report << std::string(200'000, 'x');
  report.flush();
  EXPECT_TRUE(report.failed());
  report.close();
  report.close();
  EXPECT_TRUE(report.failed());
}

// Linux's device that takes no byte. Windows has none, and under Wine the
// name reaches Linux's device but Wine's fclose then reports success
// although writing out failed, which no Windows does: these tests are for
// Linux, and are left out of a Windows build rather than skipped, since a
// skip in a 32-bit test process under emulated Wine ends that process.
#ifndef _WIN32
// A device that takes no byte: the failure shows once the stream has had to
// write out, at flush or close.
TEST(ReportStream, FailedWriteMakesTheStreamFailed) {
  const std::function<void(ReportStream&)> endings[] = {
      [](ReportStream& r) { r.flush(); },
      [](ReportStream& r) { r.close(); },
  };
  for (const auto& end : endings) {
    std::FILE* const full = std::fopen("/dev/full", "wb");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full here";
    ReportStream report(full);
    EXPECT_FALSE(report.failed());
    report << "Run Engine quitted\n";
    end(report);
    EXPECT_TRUE(report.failed());
    report << "more\n";
    report.close();
    EXPECT_TRUE(report.failed());
  }
}

TEST(ReportStream, WriteFailureOfALargeReportIsNoticed) {
  std::FILE* const full = std::fopen("/dev/full", "wb");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full here";
  ReportStream report(full);
  report << std::string(300'000, 'x');
  report.close();
  EXPECT_TRUE(report.failed());
}
#endif

// ------------------------------------------------------------------ the cube

// The banner and the cube, written from the report's layout line by line:
// every line but the last ends with a line feed.
std::string expectedHeader(const CubeState& record) {
  const char* const colourTexts[] = {"Be", "Bk", "Gn", "Yw", "Pk", "Rd"};
  const char* const faceNames[] = {"Front",  "Back", "Top",
                                   "Bottom", "Left", "Right"};
  std::vector<std::string> lines = {
      std::string(66, '-'),
      "Vestrel\t-\tGenerated By\t",
      "\t< " + std::string(kContactAddress) + " >",
      std::string(66, '-'),
      "",
      "",
      "Cube 0:",
  };
  for (int face = 0; face < 6; ++face) {
    lines.push_back("");
    lines.push_back(std::string(faceNames[face]) + " Face : ");
    lines.push_back(std::string(20, '-'));
    lines.push_back("");
    for (int row = 0; row < 3; ++row) {
      std::string line;
      for (int column = 0; column < 3; ++column) {
        line += colourTexts[stickerAt(record, 9 * face + 3 * row + column) - 1];
        line += '\t';
      }
      lines.push_back(line);
    }
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    if (i + 1 < lines.size()) text += "\r\n";
  }
  return text;
}

// Every sticker of a face shows another code, and every code stands on
// every face, so a sticker read from the wrong place shows.
CubeState patternedCube() {
  model::Stickers stickers{};
  for (StickerIndex s = 0; s < kStickerCount; ++s)
    stickers[s] = (5 * s + s / 9) % 6 + 1;
  return cubes::positionFromStickers(stickers);
}

std::string headerWrittenFor(const CubeState& cube) {
  return bytesWrittenBy([&](ReportStream& r) {
    printBanner(r);
    printCube(r, cube);
  });
}

TEST(PrintCube, AfterTheBannerWritesTheHeadingAndFacesLineByLine) {
  for (const CubeState& cube : {patternedCube(), cubes::uniformPosition(5),
                                cubes::uniformPosition(1)}) {
    EXPECT_EQ(headerWrittenFor(cube), expectedHeader(cube));
  }
}

// 572 characters and the address, 48 of them line feeds: in the file each
// line feed takes two bytes.
TEST(PrintCube, HeaderSizeAndCarriageReturns) {
  const std::string bytes = headerWrittenFor(patternedCube());
  EXPECT_EQ(bytes.size(), 620 + kContactAddress.size());
  std::size_t carriageReturns = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      ++carriageReturns;
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "at " << i;
    } else if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "at " << i;
    }
  }
  EXPECT_EQ(carriageReturns, 48u);
}

TEST(PrintBanner, IsTheFourBannerLines) {
  const std::string bytes =
      bytesWrittenBy([](ReportStream& r) { printBanner(r); });
  EXPECT_EQ(bytes, std::string(66, '-') +
                       "\r\nVestrel\t-\tGenerated By\t\r\n\t< " +
                       std::string(kContactAddress) + " >\r\n" +
                       std::string(66, '-') + "\r\n");
}

// --------------------------------------------------------------- outcomes

struct OutcomeCase {
  const char* name;
  SearchOutcome outcome;
  std::vector<MoveCode> path;
  std::string expected;
};

void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class PrintOutcome : public testing::TestWithParam<OutcomeCase> {};

TEST_P(PrintOutcome, WritesTheEndLineAndOneOutcome) {
  const OutcomeCase& c = GetParam();
  // An entry past the end of the path must not be listed.
  std::vector<MoveCode> entries = c.path;
  entries.push_back(8);
  const std::span<const MoveCode> path(entries.data(), c.path.size());
  EXPECT_EQ(bytesWrittenBy(
                [&](ReportStream& r) { printOutcome(r, c.outcome, path); }),
            c.expected);
}

const std::string kQuitted = "\r\nRun Engine quitted";
const std::string kMovesHead = "Pure moves Moves performed";

INSTANTIATE_TEST_SUITE_P(
    ThreeOutcomes, PrintOutcome,
    testing::Values(OutcomeCase{"TableFull",
                                SearchOutcome::kTableFull,
                                {8, 8, 8},
                                kQuitted + "\r\nStackOverflow"},
                    OutcomeCase{"NoSuccess",
                                SearchOutcome::kExhausted,
                                {},
                                kQuitted + "\r\nNo Sucess"},
                    OutcomeCase{"NoSuccessAfterExpanding",
                                SearchOutcome::kExhausted,
                                {8, 8},
                                kQuitted + "\r\nNo Sucess"},
                    OutcomeCase{"SolvedWithoutEntries",
                                SearchOutcome::kSolved,
                                {},
                                kQuitted + kMovesHead},
                    OutcomeCase{"SolvedInOneX0",
                                SearchOutcome::kSolved,
                                {0},
                                kQuitted + kMovesHead + "0)\tX0\r\n"},
                    OutcomeCase{"SolvedWithElevenEntries",
                                SearchOutcome::kSolved,
                                {0, 1, 2, 3, 4, 5, 6, 7, 8, 4, 8},
                                kQuitted + kMovesHead +
                                    "0)\tX0\r\n"
                                    "1)\tX1\r\n"
                                    "2)\tX2\r\n"
                                    "3)\tY0\r\n"
                                    "4)\tY1\r\n"
                                    "5)\tY2\r\n"
                                    "6)\tZ0\r\n"
                                    "7)\tZ1\r\n"
                                    "8)\tZ2\r\n"
                                    "9)\tY1\r\n"
                                    "10)\tZ2\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintOutcome, NumbersEveryEntryWithoutFill) {
  constexpr std::uint32_t kEntries = 1001;
  std::vector<MoveCode> path;
  std::string expected = kQuitted + kMovesHead;
  const char* const names[] = {"X0", "X1", "X2", "Y0", "Y1",
                               "Y2", "Z0", "Z1", "Z2"};
  for (std::uint32_t slot = 0; slot < kEntries; ++slot) {
    const auto code = static_cast<MoveCode>((slot * 4 + slot / 9) % 9);
    path.push_back(code);
    expected += std::to_string(slot) + ")\t" + names[code] + "\r\n";
  }
  EXPECT_EQ(bytesWrittenBy([&](ReportStream& r) {
              printOutcome(r, SearchOutcome::kSolved, path);
            }),
            expected);
}

TEST(PrintCubeFileProblems, NamesTheProblemOnALineOfItsOwn) {
  EXPECT_EQ(
      bytesWrittenBy([](ReportStream& r) { printIncompleteCubeFile(r, 53); }),
      "\r\nIncomplete cube file: 53 of 54 colour words");
  EXPECT_EQ(
      bytesWrittenBy([](ReportStream& r) { printIncompleteCubeFile(r, 0); }),
      "\r\nIncomplete cube file: 0 of 54 colour words");
  EXPECT_EQ(bytesWrittenBy([](ReportStream& r) { printUnreadableCubeFile(r); }),
            "\r\nUnreadable cube file");
}

}  // namespace
}  // namespace vestrel
