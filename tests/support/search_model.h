#pragma once
// A plain model of the depth-first search, written from its rules, that
// tells what a run must report for inputs whose search stays small.

#include <cstddef>
#include <vector>

#include "support/expected_report.h"

namespace vestrel::e2e {

enum class ModelOutcome { kSolved, kNoSuccess };

struct ModelledSearch {
  ModelOutcome outcome = ModelOutcome::kNoSuccess;
  std::vector<int> path;  // the move of every path slot, in slot order
  std::size_t storedPositions = 0;
};

// Searches from input as the program must: every node tests the visited
// rule (equal to one of records 0 .. stateCount - 1), stores its position,
// tests it for solved, takes a path slot and tries the moves 0..8 in order
// from its own stored position. Throws std::length_error when the search
// would store more than maxPositions, a size this model is not meant for.
ModelledSearch modelSearch(const Stickers& input, std::size_t maxPositions = 50000);

// The whole report that a run on input must write, by the model.
std::string modelledReport(const Stickers& input);

}  // namespace vestrel::e2e
