#pragma once
// The sentences a photo reader says besides the cube: which photos it read
// turned or in another face's place, and which stickers it is least sure
// of. Stickers are named as vestrel-check names them, by face, row and
// column counted from 1 as the face is read ("Front row 2 column 3").

#include <string>
#include <vector>

#include "cube/cube_state.h"
#include "scan/photo_arrangement.h"
#include "scan/resolve.h"

namespace vestrel::scan {

// One sentence per change, exchanges first: "The Left and Right photos
// were exchanged; read as each in the other's place." and "Top was given
// turned a quarter turn clockwise; read as turned back."; none for the
// photos as given.
std::vector<std::string> changeSentences(const PhotoArrangement& arrangement);

// "Front row 2 column 3".
std::string stickerName(StickerIndex s);

// The stickers below full sureness, least sure first, at most `most` of
// them, or nothing when there are none.
std::vector<StickerIndex> leastSureStickers(const Resolution& resolution,
                                            int most);

// "Least sure of: Front row 2 column 3 (read as Rd, else Pk), ...", ending
// with a full stop and naming at most `most` stickers; empty when every
// sticker is sure.
std::string leastSureSentence(const Resolution& resolution, int most = 5);

}  // namespace vestrel::scan
