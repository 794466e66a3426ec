#pragma once
// How a search from a cube ends: the word the search gives and the report
// prints.

namespace vestrel {

enum class SearchOutcome {
  kSolved,     // a solved position was reached; the path leads there
  kTableFull,  // the table filled up first
  kExhausted,  // every position the moves reach was expanded, none solved
};

}  // namespace vestrel
