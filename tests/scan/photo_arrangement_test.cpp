// The photos' arrangements against the samples of tests/support, whose
// turns and exchanges are written out from the rules of how a face is
// read: reading photos given turned or exchanged in the arrangement that
// says so gives back every sample in its place, and the lists of
// arrangements hold every arrangement of a number of changes once.

#include "scan/photo_arrangement.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "support/scan_samples.h"

namespace vestrel::scan {
namespace {

CubeSamples distinctSamples() {
  CubeSamples samples{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    samples[s / kStickersPerFace][s % kStickersPerFace] = {
        static_cast<float>(s), 0, 0};
  }
  return samples;
}

void expectReadBack(const CubeSamples& given, const PhotoArrangement& read,
                    const CubeSamples& original) {
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    const int sample = sampleOf(read, s);
    EXPECT_EQ(given[sample / kStickersPerFace][sample % kStickersPerFace],
              original[s / kStickersPerFace][s % kStickersPerFace])
        << "sticker " << s;
  }
}

TEST(PhotoArrangement, ATurnedPhotoIsReadTurnedBack) {
  const CubeSamples original = distinctSamples();
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    for (int turns = 1; turns < 4; ++turns) {
      SCOPED_TRACE(testing::Message() << "face " << face << " turns " << turns);
      PhotoArrangement read;
      read.turnOf[face] = turns;
      EXPECT_EQ(read.changes(), 1);
      expectReadBack(scanning::turnedPhoto(original, face, turns), read,
                     original);
    }
  }
}

TEST(PhotoArrangement, ExchangedPhotosAreReadInEachOthersPlace) {
  const CubeSamples original = distinctSamples();
  for (FaceIndex a = 0; a < kFaceCount; ++a) {
    for (FaceIndex b = a + 1; b < kFaceCount; ++b) {
      PhotoArrangement read;
      std::swap(read.photoAt[a], read.photoAt[b]);
      EXPECT_EQ(read.changes(), 1);
      expectReadBack(scanning::exchangedPhotos(original, a, b), read, original);
    }
  }
}

// Top turned, then given in Left's place: read as the photo given as Left,
// turned back.
TEST(PhotoArrangement, ATurnedPhotoInAnotherPlaceIsTwoChanges) {
  const CubeSamples original = distinctSamples();
  const FaceIndex top = 2, left = 4;
  const CubeSamples given = scanning::exchangedPhotos(
      scanning::turnedPhoto(original, top, 3), top, left);
  PhotoArrangement read;
  std::swap(read.photoAt[top], read.photoAt[left]);
  read.turnOf[top] = 3;
  EXPECT_EQ(read.changes(), 2);
  expectReadBack(given, read, original);
}

// One change: 15 exchanges and 6 photos turned 3 ways. Two: two photos
// turned (15 pairs, 9 ways), an exchange and a turn (15 * 18), two
// exchanges of four photos (45) or of three (40, each photo in the next
// one's place).
TEST(PhotoArrangement, EveryArrangementOfEachNumberOfChangesOnce) {
  const std::array<std::size_t, 3> counts = {1, 15 + 18, 135 + 270 + 45 + 40};
  for (int changes = 0; changes <= kMostChanges; ++changes) {
    const std::vector<PhotoArrangement> list = arrangementsWithChanges(changes);
    EXPECT_EQ(list.size(), counts[changes]) << changes << " changes";
    std::set<std::pair<std::array<FaceIndex, 6>, std::array<int, 6>>> seen;
    for (const PhotoArrangement& a : list) {
      EXPECT_EQ(a.changes(), changes);
      EXPECT_TRUE(seen.insert({a.photoAt, a.turnOf}).second);
    }
  }
}

TEST(PhotoArrangement, ArrangedCostsFollowTheSamplesAndTheirCentres) {
  ClassCosts bySample{};
  for (int s = 0; s < kStickerCount; ++s)
    for (FaceIndex q = 0; q < kFaceCount; ++q) bySample[s][q] = 10.0F * s + q;
  PhotoArrangement read;
  std::swap(read.photoAt[0], read.photoAt[5]);
  read.turnOf[2] = 1;
  const ClassCosts costs = arrangedCosts(bySample, read);
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    for (FaceIndex f = 0; f < kFaceCount; ++f) {
      EXPECT_EQ(costs[s][f], bySample[sampleOf(read, s)][read.photoAt[f]]);
    }
  }
  ClassReading byCube{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) byCube[s] = s % kFaceCount;
  const ClassReading bySampleRead = sampleReading(byCube, read);
  for (StickerIndex s = 0; s < kStickerCount; ++s)
    EXPECT_EQ(bySampleRead[sampleOf(read, s)], read.photoAt[byCube[s]]);
}

}  // namespace
}  // namespace vestrel::scan
