// The packed cube record: sticker access, equality, the solved test and the
// colour words.

#include "cube/cube_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <string_view>

#include "cube/colours.h"
#include "support/cube_builders.h"

namespace vestrel {
namespace {

constexpr int kLastStateByte = kRecordBytes - 1;

using cubes::solvedPosition;

// Every sticker a random code 1..6, built byte by byte so that the record
// does not depend on setSticker.
CubeState randomPosition(std::mt19937& rng) {
  std::uniform_int_distribution<int> code(kFirstColour, kLastColour);
  CubeState position;
  for (int b = 0; b < kStickerCount / 2; ++b) {
    position.bytes[b] = static_cast<std::uint8_t>(code(rng) << 4 | code(rng));
  }
  return position;
}

// A code other than the given one, still within 1..6.
ColourCode otherCode(ColourCode code, int step) {
  return static_cast<ColourCode>((code - 1 + step) % kColourCount + 1);
}

// ---------------------------------------------------------------- packing

// Records are built by declaring one and setting its stickers, so a record
// made where memory held other bytes must still start with every byte 0.
TEST(CubeStatePacking, RecordStartsZeroedWhateverTheMemoryHeld) {
  alignas(CubeState) unsigned char memory[sizeof(CubeState)];
  std::memset(memory, 0xA5, sizeof memory);
  const CubeState* fresh = new (memory) CubeState;
  for (std::uint8_t byte : fresh->bytes) EXPECT_EQ(byte, 0);
}

TEST(CubeStatePacking, StickerReadsFromItsNibble) {
  // Byte b holds sticker 2b high and 2b + 1 low.
  CubeState position;
  for (int b = 0; b < kStickerCount / 2; ++b) {
    position.bytes[b] =
        static_cast<std::uint8_t>(((b % 6) + 1) << 4 | ((b + 3) % 6 + 1));
  }
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    const int b = s / 2;
    const int expected = s % 2 == 0 ? (b % 6) + 1 : (b + 3) % 6 + 1;
    EXPECT_EQ(stickerAt(position, s), expected) << "sticker " << s;
  }
}

TEST(CubeStatePacking, SetStickerWritesOnlyItsNibble) {
  std::mt19937 rng(2024);
  const std::array<CubeState, 3> backgrounds = {
      CubeState{}, randomPosition(rng), randomPosition(rng)};
  for (const CubeState& background : backgrounds) {
    for (StickerIndex s = 0; s < kStickerCount; ++s) {
      for (ColourCode code = kFirstColour; code <= kLastColour; ++code) {
        CubeState position = background;
        setSticker(position, s, code);
        SCOPED_TRACE("sticker " + std::to_string(s) + " code " +
                     std::to_string(code));
        EXPECT_EQ(stickerAt(position, s), code);

        const int b = s / 2;
        const std::uint8_t old = background.bytes[b];
        const std::uint8_t expectedByte =
            s % 2 == 0 ? static_cast<std::uint8_t>(code << 4 | (old & 0x0F))
                       : static_cast<std::uint8_t>((old & 0xF0) | code);
        EXPECT_EQ(position.bytes[b], expectedByte);
        for (int other = 0; other < kRecordBytes; ++other) {
          if (other == b) continue;
          EXPECT_EQ(position.bytes[other], background.bytes[other])
              << "byte " << other;
        }
        EXPECT_EQ(position.bytes[kLastStateByte], 0);
      }
    }
  }
}

TEST(CubeStatePacking, SetStickerReplacesRatherThanCombines) {
  // 6 then 1 in the same nibble must give 1, not 6 | 1.
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    CubeState position;
    setSticker(position, s, 6);
    setSticker(position, s, 1);
    EXPECT_EQ(stickerAt(position, s), 1) << "sticker " << s;
  }
}

TEST(CubeStatePacking, StickersSharingAByteStayApart) {
  // 8/9, 26/27 and 44/45 are the last and first stickers of adjacent faces;
  // 52/53 is the last byte of stickers, before the always-zero byte 27.
  struct Pair {
    StickerIndex high, low;
  };
  for (const Pair pair :
       {Pair{8, 9}, Pair{26, 27}, Pair{44, 45}, Pair{52, 53}}) {
    CubeState position;
    setSticker(position, pair.high, 3);
    setSticker(position, pair.low, 5);
    setSticker(position, pair.low, 2);
    EXPECT_EQ(stickerAt(position, pair.high), 3) << pair.high;
    setSticker(position, pair.high, 6);
    EXPECT_EQ(stickerAt(position, pair.low), 2) << pair.low;
    EXPECT_EQ(position.bytes[pair.high / 2], 0x62) << pair.high;
    EXPECT_EQ(position.bytes[kLastStateByte], 0);
  }
}

// --------------------------------------------------------------- equality

// The search copies records in four pieces; every one of the 28 bytes must
// arrive, the last one included.
TEST(CubeStateEquality, CopyRecordCopiesEveryByte) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    CubeState source = randomPosition(rng);
    source.bytes[kLastStateByte] = static_cast<std::uint8_t>(0x5A + round);
    CubeState target = randomPosition(rng);
    copyRecord(target, source);
    EXPECT_EQ(target.bytes, source.bytes);
    EXPECT_TRUE(sameRecord(target, source));
  }
}

TEST(CubeStateEquality, OneDifferentStickerMakesRecordsUnequal) {
  std::mt19937 rng(11);
  const CubeState before = randomPosition(rng);
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    for (int step = 1; step < kColourCount; ++step) {
      CubeState changed = before;
      setSticker(changed, s, otherCode(stickerAt(before, s), step));
      EXPECT_FALSE(changed == before) << "sticker " << s;
      EXPECT_FALSE(sameRecord(changed, before)) << "sticker " << s;
    }
  }
  for (const std::uint8_t mark : {0x01, 0x80}) {
    CubeState changed = before;
    changed.bytes[kLastStateByte] = mark;
    EXPECT_FALSE(sameRecord(changed, before)) << "byte 27 " << int{mark};
  }
}

// ------------------------------------------------------------ solved test

TEST(CubeStateSolved, AllStickersOfOneCodeIsSolved) {
  for (ColourCode code = kFirstColour; code <= kLastColour; ++code) {
    EXPECT_TRUE(isSolved(solvedPosition({code, code, code, code, code, code})))
        << "code " << int{code};
  }
}

TEST(CubeStateSolved, FacesOfOneCodeEachAreSolvedEvenWhenCodesRepeat) {
  const std::array<std::array<ColourCode, kFaceCount>, 6> faceCodeSets = {{
      {1, 2, 3, 4, 5, 6},
      {6, 5, 4, 3, 2, 1},
      {1, 1, 2, 2, 3, 3},
      {4, 5, 4, 5, 4, 5},
      {2, 2, 2, 2, 2, 3},
      {3, 6, 6, 6, 6, 6},
  }};
  for (const auto& faceCodes : faceCodeSets) {
    EXPECT_TRUE(isSolved(solvedPosition(faceCodes)));
  }
}

TEST(CubeStateSolved, ChangingAnySingleStickerUnsolves) {
  // Every sticker, every other code, on records with six distinct, with
  // repeated and with a single face code: the first and last stickers of each
  // face, which share bytes with the neighbouring face, are among them.
  const std::array<std::array<ColourCode, kFaceCount>, 3> faceCodeSets = {{
      {1, 2, 3, 4, 5, 6},
      {1, 1, 2, 2, 3, 3},
      {4, 4, 4, 4, 4, 4},
  }};
  for (const auto& faceCodes : faceCodeSets) {
    const CubeState solved = solvedPosition(faceCodes);
    ASSERT_TRUE(isSolved(solved));
    for (StickerIndex s = 0; s < kStickerCount; ++s) {
      for (int step = 1; step < kColourCount; ++step) {
        CubeState changed = solved;
        setSticker(changed, s, otherCode(stickerAt(solved, s), step));
        EXPECT_FALSE(isSolved(changed))
            << "sticker " << s << " set to " << int{stickerAt(changed, s)};
      }
    }
  }
}

TEST(CubeStateSolved, StickerCarryingTheNeighbouringFacesCodeUnsolves) {
  // The last sticker of one face takes the code of the next face's first
  // sticker, which shares its byte, and the reverse.
  struct Case {
    StickerIndex changed, copiedFrom;
  };
  const Case cases[] = {{8, 9}, {9, 8}, {26, 27}, {27, 26}, {44, 45}, {45, 44}};
  for (const Case c : cases) {
    CubeState position = solvedPosition();
    setSticker(position, c.changed, stickerAt(position, c.copiedFrom));
    EXPECT_FALSE(isSolved(position)) << "sticker " << c.changed;
  }
}

TEST(CubeStateSolved, AScrambledRecordIsNotSolved) {
  CubeState position;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    setSticker(position, s, static_cast<ColourCode>(s % kColourCount + 1));
  }
  EXPECT_FALSE(isSolved(position));
}

// ------------------------------------------------------- colours and faces

// The colour words of the file and the texts of the report: each code's
// text reads back as that code, and a full colour name is not a colour word.
TEST(ColourWords, EachCodeHasItsTwoLetterText) {
  struct Colour {
    ColourCode code;
    std::string_view text, name;
  };
  const Colour colours[] = {{1, "Be", "Blue"},  {2, "Bk", "Black"},
                            {3, "Gn", "Green"}, {4, "Yw", "Yellow"},
                            {5, "Pk", "Pink"},  {6, "Rd", "Red"}};
  for (const Colour& colour : colours) {
    EXPECT_EQ(colourText(colour.code), colour.text);
    EXPECT_EQ(colourCodeOf(colour.text), colour.code);
    EXPECT_EQ(colourCodeOf(colour.name), 0) << colour.name;
  }
}

TEST(ColourWords, CodesOutsideTheColoursHaveNoText) {
  for (int code : {0, 7, 15}) {
    EXPECT_EQ(colourText(static_cast<ColourCode>(code)), "??") << code;
  }
}

TEST(ColourWords, OnlyExactColourWordsAreColours) {
  const std::string_view notColours[] = {
      "Be,",  "Bee",  "be",   "BE",
      "bE",   "B",    "e",    "",
      "Be ",  " Be",  "Rd\r", "eB",
      "BeBk", "Gn.",  "yw",   std::string_view("Pk\0", 3),
      "Blue", "Front"};
  for (std::string_view word : notColours) {
    EXPECT_EQ(colourCodeOf(word), 0) << "\"" << word << "\"";
  }
}

}  // namespace
}  // namespace vestrel
