/*
 * Formats cube records and search outcomes for test messages: a record as hex sticker codes
 * grouped by face, an outcome by its name.
 */
#include "support/printers.h"

namespace vestrel {

void PrintTo(const CubeState& record, std::ostream* out) {
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    // A space before each face but the first.
    if (s > 0 && s % kStickersPerFace == 0) *out << ' ';
    *out << "0123456789ABCDEF"[stickerAt(record, s)];
  }
  // The last byte appears, in hex, only when it is not zero.
  if (record.bytes[kRecordBytes - 1] != 0) {
    *out << " byte27=" << std::hex
         << static_cast<int>(record.bytes[kRecordBytes - 1]) << std::dec;
  }
}

void PrintTo(SearchOutcome outcome, std::ostream* out) {
  // A value outside these cases prints as its number.
  switch (outcome) {
    case SearchOutcome::kSolved: *out << "solved"; return;
    case SearchOutcome::kTableFull: *out << "table full"; return;
    case SearchOutcome::kExhausted: *out << "exhausted"; return;
  }
  *out << "outcome " << static_cast<int>(outcome);
}

}  // namespace vestrel
