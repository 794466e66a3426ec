#pragma once
// The nearest real cube: the small changes a person makes when typing a cube
// file, tried one by one on the colour words as read, to find those that
// make the cube real (a cube that the nine moves can solve).
//
// A change of size 1 is one typing mistake: a sticker typed as another
// colour, two stickers' words exchanged, one word lost or one too many, a
// face typed turned or as seen from inside the cube, the words of two faces
// exchanged. Two single-sticker changes make size 2, tried only when no
// change of size 1 works. Only the changes of the smallest size that works
// are kept: a person who typed one word wrong is far likelier than one who
// typed two.

#include <vector>

#include "cube/colours.h"
#include "cube/cube_state.h"

namespace vestrel::check {

enum class RepairKind {
  kStickerChanged,      // sticker first shows colour instead
  kStickersExchanged,   // stickers first and second exchange colours
  kWordMissing,         // a word of colour is missing before colour word first
  kWordTooMany,         // colour word first is one too many
  kFaceTyped,           // face was typed turned, or as seen from inside
  kFacesExchanged,      // the words of face and otherFace are exchanged
  kTwoStickersChanged,  // first shows colour and second secondColour instead
};

struct Repair {
  RepairKind kind = RepairKind::kStickerChanged;
  // A sticker, or for kWordMissing and kWordTooMany the number of a colour
  // word as read (the place before which a word is missing: it becomes
  // sticker first).
  int first = -1;
  int second = -1;
  ColourCode colour = 0;
  ColourCode secondColour = 0;
  FaceIndex face = -1;
  FaceIndex otherFace = -1;
  // kFaceTyped: the face as typed is the real one mirrored left to right
  // (as seen from inside the cube, Top still up) when mirrored, then turned
  // clockwise by quarterTurns (1 to 3) quarter turns.
  bool mirrored = false;
  int quarterTurns = 0;
  // kWordMissing and kWordTooMany: the places after first that give the
  // same cube, since the colour words there have the colour concerned.
  int samePlaces = 0;
  // The real cube that the change gives.
  CubeState cube{};

  int size() const { return kind == RepairKind::kTwoStickersChanged ? 2 : 1; }
};

// The changes of the smallest size that make the colour words (the first 54
// are the cube; a 55th, if heard, is the first word vestrel leaves unread)
// a real cube, in the order of the kinds above and then of the stickers,
// each cube once. Nothing when the cube as read is already real, when no
// change of size 1 or 2 works, or with fewer than 53 colour words.
std::vector<Repair> findRepairs(const std::vector<ColourCode>& words);

// The 54 stickers given in order.
CubeState cubeOf(const std::vector<ColourCode>& stickers);

// Where sticker position p (3 * row + column) of a face goes when the face
// is mirrored left to right (when mirrored) and then turned clockwise by
// quarterTurns quarter turns.
int typedPosition(int p, bool mirrored, int quarterTurns);

}  // namespace vestrel::check
