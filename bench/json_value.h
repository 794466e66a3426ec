#pragma once
// A small JSON reader for the benchmarks' own files (the rendered photo
// sets' truth.json): objects, arrays, strings (with the escapes JSON has,
// \u kept to the Basic Latin a truth file writes), numbers, true, false and
// null. A plain tree; no writer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vestrel::bench {

struct JsonValue {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  Kind kind = Kind::kNull;
  bool boolean = false;
  double number = 0;
  std::string text;
  // An array's items, or an object's values in the order of keys.
  std::vector<JsonValue> items;
  std::vector<std::string> keys;

  // An object's member, or null when there is none or this is no object.
  const JsonValue* find(std::string_view key) const;
  // The member's number, text or items; a missing member gives 0, "" or
  // nothing.
  double numberAt(std::string_view key) const;
  std::string textAt(std::string_view key) const;
  const std::vector<JsonValue>& itemsAt(std::string_view key) const;
};

// The value the text holds, or nothing when it is not JSON.
std::optional<JsonValue> parseJson(std::string_view text);

}  // namespace vestrel::bench
