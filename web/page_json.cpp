/*
 * Writes texts as JSON string literals, escaping quotes, backslashes and control bytes, and writes
 * numbers with at most four decimals.
 */
#include "web/page_json.h"

#include <cmath>
#include <cstdio>

namespace vestrel::page {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr std::string_view kHex = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string number(double value) {
  if (!std::isfinite(value)) return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string out = text;
  // No trailing zeros: "12.5000" is "12.5", "3.0000" is "3".
  out.erase(out.find_last_not_of('0') + 1);
  if (out.back() == '.') out.pop_back();
  // A tiny negative, e.g. -0.00001, prints "-0.0000" and trims to "-0".
  if (out == "-0") out = "0";
  return out;
}

}  // namespace vestrel::page
