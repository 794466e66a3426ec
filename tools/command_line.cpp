/*
 * Turns a tool's arguments into a CommandLine. Each argument is one of these: a file, "--",
 * --help, --version, a number option from the tool's table, a text option, or an unknown option.
 * An option's value comes after '=' or is the next argument; valueOf takes that next argument by
 * moving the shared index i, so the loop in parseCommandLine steps over it. Parsing always runs to
 * the end. Only the first misuse is kept, but good options after a bad one still set their values.
 */
#include "tools/command_line.h"

#include <charconv>

#include "cubefile/cube_file.h"

namespace vestrel::tools {
namespace {

std::optional<int> numberWithin(std::string_view text,
                                const NumberOption& option) {
  int value = 0;
  // The whole text must be the number. "12x" stops early and fails. A leading '+' or a space is
  // refused by from_chars. A number too large for int comes back as an error, not a wrapped value.
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  // The bounds are inclusive: with 0 to 99, "99" is taken and "100" is refused.
  if (error != std::errc() || end != text.data() + text.size() ||
      value < option.least || value > option.most) {
    return std::nullopt;
  }
  return value;
}

std::string needsANumber(const NumberOption& option) {
  return std::string(option.name) + " needs a whole number from " +
         std::to_string(option.least) + " to " + std::to_string(option.most);
}

// True when the argument is the option: its name alone, or its name, '='
// and a value.
bool names(std::string_view argument, std::string_view name) {
  // The rest after the name must begin with '=', so "--rgbx" does not name "--rgb", while
  // "--rgb=x" does.
  return argument == name || (argument.starts_with(name) &&
                              argument.substr(name.size()).starts_with('='));
}

template <typename Option>
const Option* optionNamed(std::string_view argument,
                          std::span<const Option> options) {
  for (const Option& option : options) {
    if (names(argument, option.name)) return &option;
  }
  return nullptr;
}

// The value of the option at arguments[i]: after '=', or the next argument
// (which is then taken); nothing when there is none.
std::optional<std::string_view> valueOf(
    std::string_view name, const std::vector<std::string>& arguments,
    std::size_t& i) {
  const std::string_view argument = arguments[i];
  // Longer than the name means names() matched the '=' form. For "--threads=4" the value starts
  // one past the name, "4". "--rgb=" gives an empty value, which both take functions refuse.
  if (argument.size() > name.size()) return argument.substr(name.size() + 1);
  // The next argument is taken whatever it is, so in "-o --help" the text is "--help", not the
  // help option. Moving i here makes parseCommandLine skip that argument.
  if (i + 1 < arguments.size()) return arguments[++i];
  return std::nullopt;
}

// Takes the number option at arguments[i]; the misuse, if any.
std::string takeNumber(const NumberOption& option,
                       const std::vector<std::string>& arguments,
                       std::size_t& i) {
  const auto text = valueOf(option.name, arguments, i);
  // The option was the last argument, with nothing after it.
  if (!text) return needsANumber(option) + " after it";
  if (const auto number = numberWithin(*text, option)) {
    *option.value = *number;
    return "";
  }
  return needsANumber(option) + ", not " + quoted(*text);
}

// Takes the text option at arguments[i]; the misuse, if any.
std::string takeText(const TextOption& option,
                     const std::vector<std::string>& arguments,
                     std::size_t& i) {
  const auto text = valueOf(option.name, arguments, i);
  const std::string needs =
      std::string(option.name) + " needs " + std::string(option.what);
  if (!text) return needs + " after it";
  // "--rgb=" and "--rgb ''" both end here.
  if (text->empty()) return needs + ", not ''";
  *option.value = std::string(*text);
  return "";
}

}  // namespace

std::string quoted(std::string_view word) {
  std::string text(1, '\'');
  text += nameOnOneLine(word);
  text += '\'';
  return text;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             std::span<const NumberOption> options,
                             std::span<const TextOption> textOptions) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string misuse;
    // A lone "-" or an empty argument is a file. After "--", every argument is a file, even one
    // starting with '-'.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      line.files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help") {
      line.help = true;
    } else if (argument == "--version") {
      line.version = true;
    } else if (const NumberOption* option = optionNamed(argument, options)) {
      misuse = takeNumber(*option, arguments, i);
    } else if (const TextOption* text = optionNamed(argument, textOptions)) {
      misuse = takeText(*text, arguments, i);
    } else {
      misuse = "unknown option " + quoted(argument) +
               " (a file whose name starts with '-' goes after --)";
    }
    // A good argument leaves misuse empty, so only the first fault found is kept; later ones are
    // dropped.
    if (line.misuse.empty()) line.misuse = misuse;
  }
  return line;
}

}  // namespace vestrel::tools
