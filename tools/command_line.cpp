#include "tools/command_line.h"

#include <charconv>
#include <optional>

#include "cubefile/cube_file.h"

namespace vestrel::tools {
namespace {

// A command-line word in a message: quoted, control bytes shown as '?'.
std::string quoted(std::string_view word) {
  std::string text(1, '\'');
  text += nameOnOneLine(word);
  text += '\'';
  return text;
}

std::optional<int> numberWithin(std::string_view text,
                                const NumberOption& option) {
  int value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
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

const NumberOption* optionNamed(std::string_view argument,
                                std::span<const NumberOption> options) {
  for (const NumberOption& option : options) {
    if (argument == option.name ||
        (argument.starts_with(option.name) &&
         argument.substr(option.name.size()).starts_with('='))) {
      return &option;
    }
  }
  return nullptr;
}

// Takes the number option at arguments[i], and its value from the next
// argument when it is not given after '='; the misuse, if any.
std::string takeNumber(const NumberOption& option,
                       const std::vector<std::string>& arguments,
                       std::size_t& i) {
  const std::string_view argument = arguments[i];
  std::string_view text;
  if (argument.size() > option.name.size()) {
    text = argument.substr(option.name.size() + 1);
  } else if (i + 1 < arguments.size()) {
    text = arguments[++i];
  } else {
    return needsANumber(option) + " after it";
  }
  if (const auto number = numberWithin(text, option)) {
    *option.value = *number;
    return "";
  }
  return needsANumber(option) + ", not " + quoted(text);
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             std::span<const NumberOption> options) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string misuse;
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
    } else {
      misuse = "unknown option " + quoted(argument) +
               " (a file whose name starts with '-' goes after --)";
    }
    if (line.misuse.empty()) line.misuse = misuse;
  }
  if (line.files.empty()) line.files.emplace_back("cub0.txt");
  return line;
}

}  // namespace vestrel::tools
