#pragma once
// The few JSON pieces the page's C++ side answers in: texts, numbers and
// lists, written so that any bytes give valid JSON.

#include <string>
#include <string_view>

namespace vestrel::page {

// A JSON string literal of text; control bytes as \u00XX, so that the
// answer is valid whatever the text held. Bytes from 0x80 on pass as they
// are: the only ones there are UTF-8 from the page (file names), and the
// page's decoder takes any stray byte for U+FFFD, which is valid JSON too.
std::string quoted(std::string_view text);

// A number as JSON writes it: at most four decimals, never "nan" or "inf"
// (0 instead), which no JSON reader takes.
std::string number(double value);

}  // namespace vestrel::page
