#pragma once
// vestrel-scan's -o FILE: the cube written to a file whole or not at all.
//
// The text goes to a new file beside FILE, which then takes FILE's place in
// one step (a rename), so that a failure part way (a full disk, a file size
// limit) or a run killed while writing leaves FILE as it was, and never half
// a cube. FILE may be missing, or a plain file that may be written (its
// rights are kept), or a link to one (the file it leads to is replaced);
// anything else is refused as vestrel-check refuses to read it: a folder, a
// device, a pipe, a link that points nowhere or round in a loop. And FILE
// must not be one of the inputs: the cube would replace a photo.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vestrel::scan {

// The input that output names, by the same name or as another name of the
// same file (a link, "./front.png"), if any.
std::optional<std::string> inputNamedBy(const std::string& output,
                                        const std::vector<std::string>& inputs);

// Makes text the whole of the file at path; why it could not, as a phrase
// without line ends, when it could not, and then the file is as it was.
std::optional<std::string> writeWholeFile(const std::string& path,
                                          std::string_view text);

}  // namespace vestrel::scan
