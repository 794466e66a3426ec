#pragma once
// vestrel-scan's inputs read from their files: a photo's nine colours, or
// the 54 of an RGB text (scan/rgb_text.h). Each file is tested and opened
// as vestrel's other tools open theirs (cubefile/cube_file.h: a folder, a
// pipe or a device is refused before any read) and read through a cap, one
// byte beyond the most the reader takes, so that a file of any size costs
// no more than that: an image file beyond 64 MiB and a text beyond 16 MiB
// are refused by their size. A photo is decoded (scan/image.h) and its face
// found (scan/face_finder.h); the picture is let go before it returns.

#include <cstdint>
#include <optional>
#include <string>

#include "scan/samples.h"

namespace vestrel::scan {

// A photo's file: its bytes, or why they cannot be read (one phrase
// without a full stop).
struct PhotoFile {
  std::string bytes;
  std::string problem;
  // A digest of the bytes, to tell one photo given twice.
  std::uint64_t digest = 0;
};

PhotoFile readPhotoFile(const std::string& path);

// The face in a photo's bytes: its nine colours, row by row as the photo
// shows them, or why there are none (one sentence without its full stop:
// no image vestrel decodes, or no face found).
struct FaceReading {
  std::optional<FaceSamples> colours;
  std::string problem;
};

FaceReading readFace(const std::string& bytes);

// An RGB text's 54 colours, or why there are none (one sentence ending
// with its full stop).
struct RgbFileReading {
  std::optional<CubeSamples> samples;
  std::string problem;
};

RgbFileReading readRgbFile(const std::string& path);

}  // namespace vestrel::scan
