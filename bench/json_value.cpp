/*
 * Parses JSON text into a JsonValue tree with a recursive-descent Parser that moves one cursor
 * over a string_view, and looks up object members by key. document parses one value and then
 * allows only whitespace after it. parse looks at the first non-space character and hands off to
 * the object, array, string, literal or number reader, each of which advances the cursor past what
 * it consumed. Objects keep keys and values in two parallel vectors in source order.
 */
#include "json_value.h"

#include <cctype>
#include <cstdlib>

namespace vestrel::bench {
namespace {

class Parser {
 public:
  // The parser holds only a view: the text must outlive it. Parsed strings are copied into the
  // tree, so the result does not depend on the text.
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<JsonValue> document() {
    JsonValue value;
    if (!parse(value, 0)) return std::nullopt;
    skipSpace();
    if (at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  // The top value has depth 0 and each container's members one more; any value deeper than this
  // fails, which bounds the recursion.
  static constexpr int kDeepest = 64;

  void skipSpace() {
    while (at_ < text_.size() &&
           std::isspace(static_cast<unsigned char>(text_[at_])) != 0)
      ++at_;
  }

  // Skips whitespace first, so separators and closing brackets may have spaces around them.
  bool take(char c) {
    skipSpace();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  // substr clamps at the end of the text, so a literal cut short by the end simply fails to match.
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  bool parse(JsonValue& value, int depth) {
    if (depth > kDeepest) return false;
    skipSpace();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '{') return object(value, depth);
    if (c == '[') return array(value, depth);
    if (c == '"') {
      value.kind = JsonValue::Kind::kString;
      return string(value.text);
    }
    if (word("true") || word("false")) {
      value.kind = JsonValue::Kind::kBool;
      // c was read before word moved the cursor, so its first letter tells true from false.
      value.boolean = c == 't';
      return true;
    }
    // null leaves kind at its default kNull, which relies on value being freshly made, as every
    // caller's is.
    if (word("null")) return true;
    // Anything not matched above falls to number, which fails when strtod consumes nothing, as for
    // a stray ']' or ','.
    return number(value);
  }

  bool number(JsonValue& value) {
    // strtod needs a terminated string, so it reads from a copy of at most the next 40 characters.
    const std::string rest(text_.substr(at_, 40));
    char* end = nullptr;
    value.number = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) return false;
    at_ += static_cast<std::size_t>(end - rest.c_str());
    value.kind = JsonValue::Kind::kNumber;
    return true;
  }

  bool string(std::string& out) {
    ++at_;  // the opening quote
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\') {
        if (at_ >= text_.size()) return false;
        const char e = text_[at_++];
        switch (e) {
          case 'n': c = '\n'; break;
          case 't': c = '\t'; break;
          case 'r': c = '\r'; break;
          case 'b': c = '\b'; break;
          case 'f': c = '\f'; break;
          case 'u': {
            if (at_ + 4 > text_.size()) return false;
            const unsigned long code = std::strtoul(
                std::string(text_.substr(at_, 4)).c_str(), nullptr, 16);
            at_ += 4;
            c = code < 128 ? static_cast<char>(code) : '?';
            break;
          }
          default: c = e;
        }
      }
      out += c;
    }
    // Running out of text before the closing quote fails.
    if (at_ >= text_.size()) return false;
    ++at_;  // the closing quote
    return true;
  }

  bool array(JsonValue& value, int depth) {
    ++at_;
    value.kind = JsonValue::Kind::kArray;
    // An immediate ']' makes an empty array. Otherwise a trailing comma fails, because the value
    // after it starts with ']'.
    if (take(']')) return true;
    do {
      value.items.emplace_back();
      if (!parse(value.items.back(), depth + 1)) return false;
    } while (take(','));
    return take(']');
  }

  bool object(JsonValue& value, int depth) {
    ++at_;
    value.kind = JsonValue::Kind::kObject;
    if (take('}')) return true;
    do {
      skipSpace();
      if (at_ >= text_.size() || text_[at_] != '"') return false;
      value.keys.emplace_back();
      // Each key is pushed just before its value, so keys[i] always names items[i].
      if (!string(value.keys.back()) || !take(':')) return false;
      value.items.emplace_back();
      if (!parse(value.items.back(), depth + 1)) return false;
    } while (take(','));
    return take('}');
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

// A linear search: with duplicate keys, the first one wins.
const JsonValue* JsonValue::find(std::string_view key) const {
  if (kind != Kind::kObject) return nullptr;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) return &items[i];
  }
  return nullptr;
}

// A member of another kind also gives 0, because only number() ever sets the number field.
double JsonValue::numberAt(std::string_view key) const {
  const JsonValue* v = find(key);
  return v != nullptr ? v->number : 0;
}

std::string JsonValue::textAt(std::string_view key) const {
  const JsonValue* v = find(key);
  return v != nullptr ? v->text : std::string();
}

const std::vector<JsonValue>& JsonValue::itemsAt(std::string_view key) const {
  // A static empty vector, so the returned reference stays valid for a missing member too.
  static const std::vector<JsonValue> kNone;
  const JsonValue* v = find(key);
  return v != nullptr ? v->items : kNone;
}

std::optional<JsonValue> parseJson(std::string_view text) {
  return Parser(text).document();
}

}  // namespace vestrel::bench
