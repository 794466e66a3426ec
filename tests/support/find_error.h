#pragma once
// How far a face the finder found lies from the face a photo truly shows,
// the measures the photo reader's tests and benchmarks judge a find by.

#include "scan/face_finder.h"

namespace vestrel::photos {

// The largest distance of a found corner from the true one, over the true
// face's mean side.
double cornerError(const scan::Corners& found, const scan::Corners& truth);

// The largest distance of a found sticker's centre from the true one, in
// the true sticker's cell sides: under a quarter, the inner half of each
// cell, which is sampled, lies mostly on its sticker. Very large when
// either grid cannot be mapped.
double cellError(const scan::Corners& found, const scan::Corners& truth);

}  // namespace vestrel::photos
