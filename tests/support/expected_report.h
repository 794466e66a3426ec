#pragma once
// The bytes a report must hold, built from the layout rules independently of
// the program's own writer, and cube files to feed the program.

#include <cstdint>
#include <string>
#include <vector>

#include "support/cube_model.h"

namespace vestrel::e2e {

using model::Stickers;  // colour codes 1..6 of the 54 stickers, file order

// The colour texts of the 54 stickers, in file order.
std::vector<std::string> colourTexts(const Stickers& stickers);

// The stickers that the first 54 colour words of a cube file's text give;
// throws when it holds fewer.
Stickers stickersOfCubeFile(const std::string& text);

// A cube file: a face name line, then three lines of three colour texts, for
// each face; line ends as given.
std::string cubeFileText(const Stickers& stickers,
                         const std::string& lineEnd = "\n");

// Every line feed stored as carriage return and line feed.
std::string withCrLf(const std::string& text);

// The four banner lines, with this build's contact address or another.
std::string bannerBytes();
std::string bannerBytes(const std::string& address);
// Banner, cube heading and the six faces, up to the last row's tab.
std::string cubeSectionBytes(const Stickers& stickers);
std::string noSuccessReport(const Stickers& stickers);
std::string tableFullReport(const Stickers& stickers);
// One entry per path slot, the move codes in slot order.
std::string solvedReport(const Stickers& stickers,
                         const std::vector<int>& path);
// The whole report that a run on start must write, by the search model.
std::string modelledReport(const Stickers& start);
std::string incompleteReport(int colourWords);
std::string unreadableReport();

}  // namespace vestrel::e2e
