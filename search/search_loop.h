/*
 * Runs the depth-first search with each tuning step switched on or off at compile time by a
 * SearchTricks value, so that a benchmark can compare them in one process. enterNode tests the
 * current position, stores it unless it is visited, and moves an expanded node to its first child.
 * advanceToNextChild steps the deepest open node on to its next move and closes nodes that have
 * none left. The first child and the parent's next child are worked out while the visited test
 * runs, and are taken when they turn out to be the next position. runSearchWith builds a loop over
 * the caller's memory and turns its count into the result's spans.
 */
#pragma once
// The search's loop, templated on switches for its tuning steps so that a
// benchmark can run the search with and without each in one process.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "cube/moves.h"
#include "search/depth_first_search.h"

namespace vestrel {

// Each switch picks a branch by if constexpr, so a loop built without a step carries none of its
// code.
struct SearchTricks {
  bool swapRecords = true;          // tested position swapped among three records
  bool guessNextSibling = true;     // the parent's next move worked out ahead
  bool fourTurnShortcuts = true;    // four turns of one move: no walk, no move
  bool guessFirstChild = true;      // the first child worked out before the walk
  bool spareRecordsOutside = true;  // the three records outside the loop object
  bool fetchAhead = true;           // the guesses' index slots prefetched
  bool closeAtFullTable = true;     // open nodes closed at once at a full table
};

inline constexpr SearchTricks kAllTricks{};

namespace loop_detail {

// With a SearchTricks value as the template argument, each combination of switches is its own
// class.
template <SearchTricks T>
class SearchLoop {
 public:
  SearchLoop(SearchMemory& memory, CubeState* outside)
      : table_(memory.table.get()),
        path_(memory.path.get()),
        open_(memory.openRecords),
        index_(memory.index) {
    // The three position records live in the caller's array, or in inside_ when
    // spareRecordsOutside is off. With swapRecords these pointers trade places, so current_ may
    // end up on any of the three.
    CubeState* records = outside;
    if constexpr (!T.spareRecordsOutside) records = inside_.data();
    current_ = &records[0];
    firstChild_.state = &records[1];
    nextSibling_.state = &records[2];
  }
  SearchLoop(const SearchLoop&) = delete;
  SearchLoop& operator=(const SearchLoop&) = delete;

  SearchOutcome run(const CubeState& start) {
    copyRecord(table_[0], start);
    copyRecord(*current_, start);
    hash_ = VisitedIndex::hashOf(start);
    index_.addRecord(table_, index_.lookUp(table_, table_[0], hash_), 0);
    bool tableFull = false;
    for (;;) {
      switch (enterNode()) {
        case NodeOutcome::kSolved:
          return SearchOutcome::kSolved;
        case NodeOutcome::kExpanded:
          break;
        case NodeOutcome::kTableFull:
          // Closing at once leaves every open slot at 8. Without this step the loop goes on, and
          // each later node is refused as kTableFull until the start node is done; the flag then
          // makes the outcome kTableFull rather than kExhausted.
          if constexpr (T.closeAtFullTable) {
            closeAllOpenNodes();
            return SearchOutcome::kTableFull;
          }
          tableFull = true;
          [[fallthrough]];
        case NodeOutcome::kRefused:
          if (!advanceToNextChild()) {
            return tableFull ? SearchOutcome::kTableFull
                             : SearchOutcome::kExhausted;
          }
          break;
      }
    }
  }

  std::int32_t stateCount() const { return stateCount_; }

 private:
  enum class NodeOutcome { kRefused, kSolved, kExpanded, kTableFull };

  struct Guess {
    CubeState* state = nullptr;
    std::uint64_t hash = 0;
    std::int32_t record = -1;
    MoveCode move = 0;
  };

  NodeOutcome enterNode() {
    if (stateCount_ >= kStateLimit) return NodeOutcome::kTableFull;
    const std::int32_t record = storeUnlessVisited();
    if (record == 0) return NodeOutcome::kRefused;
    if (isSolved(*current_)) return NodeOutcome::kSolved;
    path_[record - 1] = X0;
    open_[depth_++] = record;
    moveToFirstChild();
    return NodeOutcome::kExpanded;
  }

  std::int32_t storeUnlessVisited() {
    // Forgets the sibling guessed at an earlier node, so moveTo takes a guess only when it was
    // made while testing this one.
    nextSibling_.record = -1;
    if constexpr (T.fourTurnShortcuts) {
      if (returnsToOpenNode()) {
        if constexpr (T.guessNextSibling) guessNextSibling();
        return 0;
      }
    }
    if constexpr (T.guessFirstChild) {
      // The current position is the deepest node's X0 child, so its own X0 child is four X0 turns
      // from the third-deepest node. That node's stored record is copied rather than turned, and
      // no prefetch is made for it.
      if (T.fourTurnShortcuts && firstChildReturns()) {
        copyRecord(*firstChild_.state, table_[open_[depth_ - 3]]);
        firstChild_.hash = VisitedIndex::hashOf(*firstChild_.state);
      } else {
        guess(firstChild_, *current_, X0);
      }
    }
    if constexpr (T.guessNextSibling) {
      // Only at full size is the sibling guessed this early; otherwise moveTo works it out when it
      // is needed.
      if (depth_ > 0 && index_.atFullSize()) guessNextSibling();
    }
    const VisitedIndex::Probe probe = index_.lookUp(table_, *current_, hash_);
    // A match at record stateCount_, the one stored last, falls outside this range, so that
    // position is stored once more as a new record.
    if (probe.record >= 0 && probe.record < stateCount_) return 0;
    const std::int32_t record = ++stateCount_;
    copyRecord(table_[record], *current_);
    index_.addRecord(table_, probe, record);
    return record;
  }

  void moveToFirstChild() {
    if constexpr (T.guessFirstChild) {
      take(firstChild_);
    } else {
      applyMove(*current_, X0);
      hash_ = VisitedIndex::hashOf(*current_);
    }
  }

  bool advanceToNextChild() {
    while (depth_ > 0) {
      const std::int32_t record = open_[depth_ - 1];
      MoveCode& move = path_[record - 1];
      // For example, a slot at 3 goes to 4 and the node tries move 4 next. A slot already at
      // kLastMove closes its node, and the parent steps on.
      if (move < kLastMove) {
        ++move;
        moveTo(record, move);
        return true;
      }
      --depth_;
    }
    return false;
  }

  void moveTo(std::int32_t record, MoveCode move) {
    if constexpr (T.guessNextSibling) {
      if (nextSibling_.record == record && nextSibling_.move == move) {
        take(nextSibling_);
        // After the swap the guess's record holds the old current position, so the guess must not
        // be taken again.
        nextSibling_.record = -1;
        return;
      }
    }
    copyRecord(*current_, table_[record]);
    applyMove(*current_, move);
    hash_ = VisitedIndex::hashOf(*current_);
  }

  void closeAllOpenNodes() {
    for (std::int32_t d = depth_ - 1; d >= 0; --d) {
      path_[open_[d] - 1] = kLastMove;
    }
    depth_ = 0;
  }

  MoveCode moveOf(std::int32_t fromDeepest) const {
    return path_[open_[depth_ - 1 - fromDeepest] - 1];
  }

  bool returnsToOpenNode() const {
    if (depth_ < 4) return false;
    const MoveCode move = moveOf(0);
    return moveOf(1) == move && moveOf(2) == move && moveOf(3) == move;
  }

  bool firstChildReturns() const {
    return depth_ >= 3 && moveOf(0) == X0 && moveOf(1) == X0 &&
           moveOf(2) == X0;
  }

  void guessNextSibling() {
    // Callers make sure depth_ > 0. The parent is the deepest open node, and its stored record is
    // the start of the guess.
    const std::int32_t parent = open_[depth_ - 1];
    const MoveCode move = path_[parent - 1];
    if (move == kLastMove) return;
    nextSibling_.record = parent;
    guess(nextSibling_, table_[parent], static_cast<MoveCode>(move + 1));
  }

  void guess(Guess& next, const CubeState& from, MoveCode move) {
    copyRecord(*next.state, from);
    applyMove(*next.state, move);
    next.move = move;
    next.hash = VisitedIndex::hashOf(*next.state);
    if constexpr (T.fetchAhead) index_.prefetch(next.hash);
  }

  void take(Guess& next) {
    // Swapping pointers replaces a record copy. The guess's record then holds the old current
    // position and is free for the next guess.
    if constexpr (T.swapRecords) {
      std::swap(current_, next.state);
    } else {
      copyRecord(*current_, *next.state);
    }
    hash_ = next.hash;
  }

  CubeState* table_;
  MoveCode* path_;
  std::int32_t* open_;
  VisitedIndex& index_;
  std::int32_t stateCount_ = 0;
  std::int32_t depth_ = 0;
  CubeState* current_ = nullptr;
  std::uint64_t hash_ = 0;
  Guess firstChild_;
  Guess nextSibling_;
  // This has zero size when the records are outside the loop object.
  std::array<CubeState, T.spareRecordsOutside ? 0 : 3> inside_{};
};

}  // namespace loop_detail

template <SearchTricks T>
SearchResult runSearchWith(const CubeState& start, SearchMemory& memory) {
  CubeState outside[3]{};
  loop_detail::SearchLoop<T> loop(memory, outside);
  const SearchOutcome outcome = loop.run(start);
  const auto stored = static_cast<std::size_t>(loop.stateCount());
  // A solved node stored a record but took no path slot. With 5 stored and kSolved there are 4
  // entries, and 6 records once record 0 is added.
  const std::size_t entries = stored - (outcome == SearchOutcome::kSolved ? 1 : 0);
  return {outcome, {memory.path.get(), entries},
          {memory.table.get(), stored + 1}};
}

}  // namespace vestrel
