#include "support/search_model.h"

#include <map>
#include <stdexcept>

namespace vestrel::e2e {
namespace {

bool isSolved(const Stickers& stickers) {
  for (int face = 0; face < 6; ++face) {
    for (int p = 1; p < 9; ++p) {
      if (stickers[9 * face + p] != stickers[9 * face]) return false;
    }
  }
  return true;
}

class SearchModel {
 public:
  SearchModel(const Stickers& input, std::size_t maxPositions)
      : maxPositions_(maxPositions) {
    records_.push_back(input);  // record 0
    firstRecord_.emplace(input, 0);
  }

  ModelledSearch run() {
    ModelledSearch result;
    if (enter(records_[0])) {
      result.outcome = ModelOutcome::kSolved;
    } else {
      while (!open_.empty() && !solved_) stepDeepestNode();
      result.outcome = solved_ ? ModelOutcome::kSolved : ModelOutcome::kNoSuccess;
    }
    result.path = path_;
    result.storedPositions = records_.size() - 1;
    return result;
  }

 private:
  struct OpenNode {
    std::size_t record;
    std::size_t slot;
    int nextMove;
  };

  // Found when records 0 .. stateCount - 1 hold the position; the record
  // stored last is not among them.
  bool isVisited(const Stickers& position) const {
    const std::size_t stateCount = records_.size() - 1;
    const auto found = firstRecord_.find(position);
    return found != firstRecord_.end() && found->second < stateCount;
  }

  // The node's own tests; true when the position is solved.
  bool enter(const Stickers position) {  // a copy: records_ may move
    if (isVisited(position)) return false;
    if (records_.size() - 1 >= maxPositions_) {
      throw std::length_error("the search outgrows the model");
    }
    records_.push_back(position);
    firstRecord_.emplace(position, records_.size() - 1);
    if (isSolved(position)) {
      solved_ = true;  // the solved position takes no path slot
      return true;
    }
    open_.push_back({records_.size() - 1, path_.size(), 0});
    path_.push_back(0);
    return false;
  }

  void stepDeepestNode() {
    OpenNode& node = open_.back();
    if (node.nextMove == 9) {  // all nine subtrees searched: the slot keeps 8
      open_.pop_back();
      return;
    }
    const int move = node.nextMove++;
    path_[node.slot] = move;
    enter(afterMoves(records_[node.record], {move}));
  }

  std::size_t maxPositions_;
  std::vector<Stickers> records_;
  std::map<Stickers, std::size_t> firstRecord_;
  std::vector<int> path_;
  std::vector<OpenNode> open_;
  bool solved_ = false;
};

}  // namespace

ModelledSearch modelSearch(const Stickers& input, std::size_t maxPositions) {
  return SearchModel(input, maxPositions).run();
}

std::string modelledReport(const Stickers& input) {
  const ModelledSearch search = modelSearch(input);
  return search.outcome == ModelOutcome::kSolved ? solvedReport(input, search.path)
                                                 : noSuccessReport(input);
}

}  // namespace vestrel::e2e
