// The reader of "cub0.txt": words split at the six white-space bytes only,
// colour words matched byte for byte, the first 54 of them taken in order,
// and nothing read after the 54th.

#include "cubefile/cube_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cube/cube_state.h"
#include "support/plain_words.h"

namespace vestrel {
namespace {

// The colour words in code order: code c is entry c - 1.
constexpr std::string_view kWords[] = {"Be", "Bk", "Gn", "Yw", "Pk", "Rd"};

// A fixed, irregular cube holding every colour, so that a sticker read into
// the wrong place or with the wrong code shows.
std::vector<ColourCode> sampleCodes() {
  // The fixed seed makes every call return the same codes, which matters because the sample text,
  // the expected record and the short files each call this separately and must agree.
  std::mt19937 rng(54);
  std::uniform_int_distribution<int> code(1, 6);
  std::vector<ColourCode> codes(kStickerCount);
  for (ColourCode& c : codes) c = static_cast<ColourCode>(code(rng));
  // Overwrites six of the random draws so each colour shows at least once: c = 1 sets sticker 7 to
  // code 1, up to c = 6 setting sticker 42 to code 6.
  for (int c = 1; c <= 6; ++c) codes[c * 7] = static_cast<ColourCode>(c);
  return codes;
}

// Builds the expected record through setSticker alone, so the reader's result is checked against a
// record made without any parsing.
CubeState positionFromStickers(const std::vector<ColourCode>& codes) {
  CubeState record;
  for (StickerIndex s = 0; s < static_cast<int>(codes.size()); ++s) {
    setSticker(record, s, codes[s]);
  }
  return record;
}

// Built once on the first call; later calls return a reference to the same record.
const CubeState& samplePosition() {
  static const CubeState record = positionFromStickers(sampleCodes());
  return record;
}

// The sample's colour words, with separator(i) written after word i, and
// nothing after the last one unless the last separator says so.
template <typename Separator>
std::string sampleTextWith(Separator separator) {
  const std::vector<ColourCode> codes = sampleCodes();
  std::string text;
  for (int i = 0; i < kStickerCount; ++i) {
    // Code c picks entry c - 1, so code 1 writes "Be" and code 6 writes "Rd".
    text += kWords[codes[i] - 1];
    // The separator is asked for after every word, the last one included, so the caller decides
    // whether the text ends in white space.
    text += separator(i);
  }
  return text;
}

std::string sampleText(std::string_view separator) {
  return sampleTextWith([&](int i) {
    // Gives 53 separators for 54 words: at i = 53, i + 1 is not below kStickerCount, so nothing
    // follows the last word.
    return i + 1 < kStickerCount ? std::string(separator) : std::string();
  });
}

struct Reading {
  CubeState record;
  int colourWords;
  bool complete;
  // Summed consume results; this lets a test check exactly where the reader stopped.
  std::size_t used;  // bytes the reader took, over all chunks
};

// Feeds text in chunks of chunkSize bytes until the reader stops taking
// them, and tells it the file has ended if it took everything.
Reading readInChunks(std::string_view text, std::size_t chunkSize) {
  Reading reading{CubeState{}, 0, false, 0};
  CubeReader reader(reading.record);
  bool stopped = false;
  for (std::size_t at = 0; at < text.size() && !stopped; at += chunkSize) {
    // The last chunk may be shorter, e.g. 10 bytes in chunks of 4 are offered as 4, 4 and 2.
    const std::size_t size = std::min(chunkSize, text.size() - at);
    const std::size_t used = reader.consume(text.data() + at, size);
    reading.used += used;
    // A short take means the reader wants nothing more, so the rest is never offered.
    stopped = used < size;
  }
  // finish is called only when every byte was taken, since a reader that stopped has already ended
  // its reading.
  if (!stopped) reader.finish();
  reading.colourWords = reader.colourWords();
  reading.complete = reader.complete();
  return reading;
}

Reading readAll(std::string_view text) {
  // Keeps the chunk size at least 1; for an empty text the loop runs zero times and only finish is
  // called.
  return readInChunks(text, std::max<std::size_t>(text.size(), 1));
}

void expectSampleRead(std::string_view text) {
  // Every check goes through readAll, so these texts are always offered in one piece.
  const Reading reading = readAll(text);
  EXPECT_TRUE(reading.complete);
  EXPECT_EQ(reading.colourWords, kStickerCount);
  EXPECT_EQ(reading.record, samplePosition());
}

// A temporary file holding text, at its start.
struct TemporaryFile {
  // When tmpfile fails, file stays null and each test stops on its ASSERT_NE before reading.
  explicit TemporaryFile(std::string_view text) : file(std::tmpfile()) {
    if (file == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file);
    // Writing leaves the position at the end; rewinding lets readCube start from the first byte.
    std::rewind(file);
  }
  ~TemporaryFile() {
    if (file != nullptr) std::fclose(file);
  }
  // Copying is deleted so the stream is closed exactly once, by the one owner.
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  std::FILE* file;
};

// --------------------------------------------------------------- separators

struct SeparatorCase {
  const char* name;
  std::string separator;
};

// Lets gtest print a case by its name instead of dumping the separator's bytes.
void PrintTo(const SeparatorCase& c, std::ostream* out) { *out << c.name; }

class ReaderSeparator : public testing::TestWithParam<SeparatorCase> {};

TEST_P(ReaderSeparator, SplitsWordsAndGivesTheSameRecord) {
  const std::string& separator = GetParam().separator;
  expectSampleRead(sampleText(separator));
  // Separators also before the first and after the last word, which must not add or lose a colour.
  expectSampleRead(separator + sampleText(separator) + separator);
}

INSTANTIATE_TEST_SUITE_P(
    WhiteSpace, ReaderSeparator,
    testing::Values(SeparatorCase{"Space", " "}, SeparatorCase{"Tab", "\t"},
                    SeparatorCase{"LineFeed", "\n"},
                    SeparatorCase{"VerticalTab", "\v"},
                    SeparatorCase{"FormFeed", "\f"},
                    SeparatorCase{"CarriageReturn", "\r"},
                    SeparatorCase{"CrLf", "\r\n"},
                    SeparatorCase{"Mixed", " \t\r\n\v\f  \n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Bytes that are not white space join what stands around them into one
// word, so "Be", such a byte and "Bk" is one word and no colour word. If the
// reader split there it would take extra colours before the sample's.
class ReaderWordByte : public testing::TestWithParam<char> {};

TEST_P(ReaderWordByte, BelongsToTheWord) {
  const std::string byte(1, GetParam());
  // Holds five words that each contain the byte: "Be" and "Bk" joined, the byte before "Gn", after
  // "Yw", the byte alone, and the byte twice.
  const std::string joined = "Be" + byte + "Bk " + byte + "Gn " + "Yw" + byte +
                             " " + byte + " " + byte + byte + "\n";
  expectSampleRead(joined + sampleText(" "));
  // On its own the joined text must give no colour at all, so a reader that split at the byte
  // would fail here even if the sample's record happened to match.
  EXPECT_EQ(readAll(joined).colourWords, 0);
}

INSTANTIATE_TEST_SUITE_P(NonWhiteSpace, ReaderWordByte,
                         testing::Values('\0', '\x1A', '\x80', '\x85', '\xA0',
                                         '\xFF', '\x1F', '\x7F', ','),
                         [](const auto& info) {
                           // Casting to unsigned char keeps names such as Byte255 positive where
                           // char is signed.
                           return "Byte" +
                                  std::to_string(
                                      static_cast<unsigned char>(info.param));
                         });

// ------------------------------------------------------------------ layouts

TEST(ReaderLayout, LinesMeanNothing) {
  // Headings are plain words, not colour words, and must be skipped.
  const std::string face[] = {"Front",  "Back", "Top",
                              "Bottom", "Left", "Right"};
  for (const std::string lineEnd : {"\n", "\r\n"}) {
    SCOPED_TRACE(lineEnd == "\n" ? "LF" : "CR LF");
    const auto everyN = [&](int n) {
      return sampleTextWith([&, n](int i) {
        // A line end after every nth word, a space otherwise; with n = 5 line ends follow words 5,
        // 10 up to 50, and since 54 % 5 is 4 the last word is followed by a space.
        return (i + 1) % n == 0 ? lineEnd : std::string(" ");
      });
    };
    expectSampleRead(everyN(9));   // nine to a line
    expectSampleRead(everyN(3));   // three rows of a face
    expectSampleRead(everyN(1));   // one to a line
    expectSampleRead(everyN(5));   // lines across two faces
    expectSampleRead(everyN(54));  // all on one line, a line end at the end
    expectSampleRead(sampleText(" "));  // all on one line, no line end
    // Face headings and rows as in the example file.
    const std::vector<ColourCode> codes = sampleCodes();
    std::string file;
    // Six blocks of a heading and three rows of three words; sticker 9 * f + p, so f = 2, p = 4 is
    // sticker 22, the middle of that face's second row.
    for (int f = 0; f < kFaceCount; ++f) {
      file += face[f] + lineEnd;
      for (int p = 0; p < 9; ++p) {
        file += kWords[codes[9 * f + p] - 1];
        // Column 2 of a row (p = 2, 5, 8) ends its line.
        file += p % 3 == 2 ? lineEnd : std::string(" ");
      }
    }
    expectSampleRead(file);
  }
}

TEST(ReaderLayout, EachColourWordGivesItsCode) {
  std::string text;
  std::vector<ColourCode> codes;
  for (int s = 0; s < kStickerCount; ++s) {
    // Cycles through the six codes: sticker 0 gets 1, sticker 5 gets 6, sticker 7 gets 2.
    const auto code = static_cast<ColourCode>(s % 6 + 1);
    codes.push_back(code);
    text += std::string(kWords[code - 1]) + " ";
  }
  const Reading reading = readAll(text);
  EXPECT_EQ(reading.record, positionFromStickers(codes));
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    EXPECT_EQ(stickerAt(reading.record, s), s % 6 + 1) << "sticker " << s;
  }
  EXPECT_EQ(reading.record.bytes[27], 0);
}

TEST(ReaderLayout, FiftyFourBlueWordsGiveASolvedCube) {
  std::string text;
  for (int s = 0; s < kStickerCount; ++s) text += "Be\n";
  const Reading reading = readAll(text);
  EXPECT_TRUE(reading.complete);
  // Every sticker reads code 1, so the record is one colour throughout.
  EXPECT_TRUE(isSolved(reading.record));
}

// ------------------------------------------------------------ skipped words

class ReaderSkippedWord : public testing::TestWithParam<const char*> {};

TEST_P(ReaderSkippedWord, IsSkippedEvenBetweenStickersOfAFace) {
  const std::string word = GetParam();
  expectSampleRead(sampleText(" " + word + " "));
  // The same word also opens the text on its own line, and separators mix a tab with CR LF.
  expectSampleRead(word + "\n" + sampleText("\t" + word + "\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    NotColourWords, ReaderSkippedWord,
    testing::Values("Front", "Face", ":", "be", "BE", "bE", "Be,", "Bee", "B",
                    "e", "Blue", "Black", "BeBk", "Rd:", "xRd", "Yw\x80"),
    [](const auto& info) { return "Word" + std::to_string(info.index); });

// ------------------------------------------------------ more than 54 words

TEST(ReaderEnd, TakesTheFirst54AndStopsRightAfterTheLast) {
  // Trailing text of more colour words, a CR LF line, a tab before a colour word, and white space
  // only.
  for (const std::string after : {" Rd Pk Gn\n", "\r\nRd\r\n", "\tBe", " \n"}) {
    const std::string sample = sampleText(" ");
    const Reading reading = readAll(sample + after);
    EXPECT_TRUE(reading.complete);
    EXPECT_EQ(reading.record, samplePosition());
    // The white-space byte after the 54th colour word stays unread.
    EXPECT_EQ(reading.used, sample.size());
  }
}

TEST(ReaderEnd, TakesNothingOnceComplete) {
  CubeState record;
  CubeReader reader(record);
  const std::string sample = sampleText("\n") + "\n";
  // The trailing line feed after the 54th word is the one byte not taken.
  EXPECT_EQ(reader.consume(sample.data(), sample.size()), sample.size() - 1);
  ASSERT_TRUE(reader.complete());
  const std::string more = "Rd Rd Rd\n";
  // A complete reader refuses every further byte, colour words included.
  EXPECT_EQ(reader.consume(more.data(), more.size()), 0u);
  reader.finish();
  EXPECT_EQ(reader.colourWords(), kStickerCount);
  EXPECT_EQ(record, samplePosition());
}

TEST(ReaderEnd, LastColourWordAtEndOfFileWithoutLineEnd) {
  const std::string text = sampleText("\r\n");
  CubeState record;
  CubeReader reader(record);
  EXPECT_EQ(reader.consume(text.data(), text.size()), text.size());
  // All bytes were taken but the last word is not counted yet, since more bytes could still follow
  // it.
  EXPECT_EQ(reader.colourWords(), kStickerCount - 1)
      << "the last word could still go on";
  reader.finish();
  EXPECT_TRUE(reader.complete());
  EXPECT_EQ(record, samplePosition());

  TemporaryFile file(text);
  ASSERT_NE(file.file, nullptr);
  CubeState fromFile;
  // Through a file the same text must come out complete, so readCube must end the reading at end
  // of file.
  const ReadResult result = readCube(file.file, fromFile);
  EXPECT_EQ(result.status, ReadStatus::kComplete);
  EXPECT_EQ(result.colourWords, kStickerCount);
  EXPECT_EQ(fromFile, samplePosition());
}

// ---------------------------------------------------------------- long words

TEST(ReaderLongWord, IsSkippedAndNeverAColour) {
  const std::string longWords[] = {
      std::string(799, 'x'),
      std::string(800, 'x'),
      "Be" + std::string(1000, 'x'),
      [] {
        std::string w;
        while (w.size() < 100'000) w += "Be";
        return w;
      }(),
      std::string(100'000, 'R') + "d",
  };
  for (const std::string& word : longWords) {
    SCOPED_TRACE("length " + std::to_string(word.size()));
    // Each long word stands before the sample and between every two of its words.
    expectSampleRead(word + "\n" + sampleText(" " + word + " "));
    EXPECT_EQ(readAll(word).colourWords, 0);
    // Two long words in a row must give no colour either, so nothing of the first carries over
    // into the second.
    EXPECT_EQ(readAll(word + " " + word).colourWords, 0);
  }
}

// ---------------------------------------------------------------- in chunks

TEST(ReaderChunks, EveryChunkSizeGivesTheSameReading) {
  // A heading line, a 1200-byte word and "Be," all come before the first colour word and must be
  // skipped.
  const std::string before =
      "Front Face :\r\n" + std::string(1200, 'B') + " Be,\n";
  const std::string sample = sampleTextWith([](int i) {
    if (i + 1 == kStickerCount) return std::string();
    // After the 4th, 8th, 12th word and so on comes the non-colour word "be" and CR LF; otherwise
    // a tab.
    return i % 4 == 3 ? std::string(" be\r\n") : std::string("\t");
  });
  // The trailing CR LF and colour words after the 54th must stay untaken.
  const std::string text = before + sample + "\r\nRd Pk\n";
  // Every chunk size from 1 up to the whole text, so chunk boundaries fall at every offset within
  // words and separators.
  for (std::size_t chunk = 1; chunk <= text.size(); ++chunk) {
    const Reading reading = readInChunks(text, chunk);
    ASSERT_TRUE(reading.complete) << "chunks of " << chunk;
    ASSERT_EQ(reading.record, samplePosition()) << "chunks of " << chunk;
    // The reader takes exactly the skipped prefix and the sample, never the trailing "\r\nRd
    // Pk\n".
    ASSERT_EQ(reading.used, before.size() + sample.size())
        << "chunks of " << chunk;
  }
  // The same without anything after the last colour word.
  const std::string ending = before + sample;
  for (std::size_t chunk = 1; chunk <= ending.size(); ++chunk) {
    // Here the last word ends the text, so completion depends on finish being called after the
    // final chunk.
    const Reading reading = readInChunks(ending, chunk);
    ASSERT_TRUE(reading.complete) << "chunks of " << chunk;
    ASSERT_EQ(reading.record, samplePosition()) << "chunks of " << chunk;
  }
}

// --------------------------------------------------------- through a file

struct ShortFileCase {
  const char* name;
  std::string text;
  int colourWords;
};

void PrintTo(const ShortFileCase& c, std::ostream* out) { *out << c.name; }

// The first n sample words, each followed by a line feed.
std::string firstColourWords(int n) {
  std::string text;
  const std::vector<ColourCode> codes = sampleCodes();
  for (int i = 0; i < n; ++i) text += std::string(kWords[codes[i] - 1]) + "\n";
  return text;
}

class ReaderShortFile : public testing::TestWithParam<ShortFileCase> {};

TEST_P(ReaderShortFile, IsIncompleteWithItsCount) {
  const ShortFileCase& c = GetParam();
  TemporaryFile file(c.text);
  ASSERT_NE(file.file, nullptr);
  CubeState record;
  const ReadResult result = readCube(file.file, record);
  EXPECT_EQ(result.status, ReadStatus::kIncomplete);
  EXPECT_EQ(result.colourWords, c.colourWords);
}

INSTANTIATE_TEST_SUITE_P(
    FewerThan54, ReaderShortFile,
    testing::Values(
        ShortFileCase{"Empty", "", 0},
        ShortFileCase{"OnlyWhiteSpace", " \r\n\t\n", 0},
        ShortFileCase{"OnlyOtherWords", "Front Face :\nBlue\n", 0},
        ShortFileCase{"OneWord", "Rd", 1},
        ShortFileCase{
            "FiftyThreeEndingInAColour",
            firstColourWords(53).substr(0, firstColourWords(53).size() - 1),
            53},
        ShortFileCase{"FiftyThreeEndingInAnotherWord",
                      firstColourWords(53) + "End", 53},
        ShortFileCase{"FiftyThreeAndALongWord",
                      firstColourWords(53) + std::string(200'000, 'x') + "\n",
                      53}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReaderFile, ReadsAWholeFile) {
  // Text after the cube must not stop the file from reading complete.
  TemporaryFile file(sampleText("\r\n") + "\r\n" + "Notes after the cube\r\n");
  ASSERT_NE(file.file, nullptr);
  CubeState record;
  const ReadResult result = readCube(file.file, record);
  EXPECT_EQ(result.status, ReadStatus::kComplete);
  EXPECT_EQ(result.colourWords, kStickerCount);
  EXPECT_EQ(record, samplePosition());
}

TEST(ReaderFile, FileLargerThanOneReadIsReadInFull) {
  // Colour words spread over far more than any one read would take.
  const std::string filler(70'000, ' ');
  // Each separator is a skipped word "x" and 70 000 spaces, so the file runs to about 3.85 million
  // bytes: 70 000 + 54 × 2 + 54 × 70 002.
  TemporaryFile file(filler +
                     sampleTextWith([&](int) { return " x" + filler; }));
  ASSERT_NE(file.file, nullptr);
  CubeState record;
  const ReadResult result = readCube(file.file, record);
  EXPECT_EQ(result.status, ReadStatus::kComplete);
  EXPECT_EQ(record, samplePosition());
}

TEST(ReaderFile, StreamThatCannotBeReadIsAReadError) {
  // A random number in the name keeps runs that share the temporary directory from opening each
  // other's file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("vestrel-reader-test-" + std::to_string(std::random_device{}()) +
       ".txt");
  // Opened for writing only, so any read from this stream fails.
  std::FILE* const writeOnly = std::fopen(path.string().c_str(), "wb");
  ASSERT_NE(writeOnly, nullptr);
  std::fputs(sampleText(" ").c_str(), writeOnly);
  std::fflush(writeOnly);
  // Back to the start, so the failure comes from the mode and not from sitting at end of file.
  std::rewind(writeOnly);
  CubeState record;
  const ReadResult result = readCube(writeOnly, record);
  std::fclose(writeOnly);
  // Closed and removed before the status is checked, so the file does not outlive the test.
  std::filesystem::remove(path);
  EXPECT_EQ(result.status, ReadStatus::kReadError);
}

// ------------------------------------------------------------- a listener

using Recorder = model::WordRecorder;

// The text in pieces of 0 to 9 bytes, as long as the reader takes them all.
Reading readListening(std::string_view text, WordListener& listener,
                      std::mt19937& rng) {
  Reading reading{CubeState{}, 0, false, 0};
  CubeReader reader(reading.record, &listener);
  bool stopped = false;
  while (reading.used < text.size() && !stopped) {
    const std::size_t piece =
        std::min(text.size() - reading.used,
                 std::uniform_int_distribution<std::size_t>(0, 9)(rng));
    const std::size_t used = reader.consume(text.data() + reading.used, piece);
    reading.used += used;
    stopped = used < piece;
  }
  // Unlike readInChunks, finish is called even after the reader stopped; the listener tests count
  // how often the end is heard.
  reader.finish();
  reading.colourWords = reader.colourWords();
  reading.complete = reader.complete();
  return reading;
}

TEST(ReaderListener, HearsEveryWordAsAPlainSplitSeesIt) {
  std::mt19937 rng(11);
  for (int round = 0; round < 2000; ++round) {
    // 2000 random texts, with the piece sizes drawn from the same generator.
    const std::string text = model::randomCubeText(rng);
    Recorder recorder;
    const Reading heard = readListening(text, recorder, rng);
    ASSERT_EQ(recorder.words, model::listenedWords(text)) << round;
    // The end of the text is heard exactly once per reading.
    ASSERT_EQ(recorder.endings, 1) << round;
    EXPECT_EQ(recorder.lastLine, model::lastLineOf(text)) << round;
    // The listener changes nothing of the reading itself.
    const Reading plain = readAll(text);
    ASSERT_EQ(heard.record, plain.record) << round;
    ASSERT_EQ(heard.colourWords, plain.colourWords) << round;
    // With this recorder the reader takes every byte, even past the 54th colour word, so it can
    // hear all the words.
    EXPECT_EQ(heard.used, text.size()) << round;
  }
}

// A listener that has heard enough after the 54th colour word stops the
// reader right after the word it heard last, as the 54th stops it without
// one; the file's end is then never heard.
TEST(ReaderListener, StopsWhenTheListenerHasHeardEnough) {
  const std::string sample = sampleText(" ");
  const std::string text = sample + " note Rd Gn\nPk\n";
  for (const int wanted :
       {kStickerCount, kStickerCount + 1, kStickerCount + 2}) {
    // Seeding from wanted gives each case its own, repeatable piece sizes.
    std::mt19937 rng(static_cast<unsigned>(wanted));
    Recorder recorder(wanted);
    const Reading reading = readListening(text, recorder, rng);
    EXPECT_TRUE(reading.complete);
    EXPECT_EQ(reading.record, samplePosition());
    // 55 stops after " note Rd", 8 bytes past the sample, and 56 after " note Rd Gn", 11 bytes
    // past; " note" alone does not count toward wanted.
    const std::size_t expectedUsed = wanted == kStickerCount ? sample.size()
                                     : wanted == kStickerCount + 1
                                         ? sample.size() + 8
                                         : sample.size() + 11;
    EXPECT_EQ(reading.used, expectedUsed) << wanted;
    EXPECT_EQ(recorder.endings, 0) << wanted;
    ASSERT_FALSE(recorder.words.empty());
    // The last word heard lies on sticker 53 when the reading stops at the 54th word, and on 54
    // for any colour word after the cube.
    EXPECT_EQ(recorder.words.back().sticker,
              wanted == kStickerCount ? kStickerCount - 1 : kStickerCount);
  }
}

TEST(ReaderListener, HearsTheWordsOfAFileAndAFileWithNoEnd) {
  // The cube is followed by an unfinished line "end", with no line end after it.
  const std::string text = "Front\r\n" + sampleText("\r\n") + "\r\nend";
  TemporaryFile file(text);
  ASSERT_NE(file.file, nullptr);
  Recorder recorder;
  CubeState record;
  const ReadResult result = readCube(file.file, record, &recorder);
  EXPECT_EQ(result.status, ReadStatus::kComplete);
  EXPECT_EQ(record, samplePosition());
  EXPECT_EQ(recorder.words, model::listenedWords(text));
  EXPECT_EQ(recorder.lastLine, 56);
}

}  // namespace
}  // namespace vestrel
