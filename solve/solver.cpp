#include "solve/solver.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "solve/coordinates.h"
#include "solve/face_turns.h"
#include "solve/piece_map.h"
#include "solve/tables.h"

namespace vestrel::solve {
namespace {

constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

// No face follows itself, and of two opposite faces turned one after the
// other only the order with the lower face first is tried: the other order
// and a repeated face give the same positions in as many turns or fewer.
constexpr bool mayFollow(int face, int previousFace) {
  return face != previousFace &&
         !(face / 2 == previousFace / 2 && face < previousFace);
}

// No face turned yet.
constexpr int kNoFace = 6;

// The longest solution a search holds.
constexpr int kLongest = 40;

// Search nodes (turns tried) spent on searching every total length in turn
// from 0, which finds the shortest solution of a position near solved.
constexpr std::int64_t kShortestEffort = 20'000;
// Search nodes spent, once a solution is found, on looking for one as
// short with fewer of vestrel's nine moves.
constexpr std::int64_t kFewerMovesEffort = 20'000;
// Search nodes spent before giving up on a bound below kMaxFaceTurns.
constexpr std::int64_t kTightBoundEffort = 100'000'000;
constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();

// A position as the search sees it: turned by a third about a corner zero,
// one or two times, and undone or not. Solving the turned position solves
// the position with each turn turned back; solving the undone position
// solves it with the turns undone in reverse order.
struct Orientation {
  PieceMap position;
  int thirds = 0;
  bool undone = false;
  int twist = 0, flip = 0, slice = 0;
};

struct Solution {
  std::array<std::uint8_t, kLongest> turns{};
  int length = std::numeric_limits<int>::max();
  int nineMoves = 0;
};

class Search {
 public:
  Search(const SearchTables& tables, const PieceMap& position, int maxTurns)
      : tables_(tables), maxTurns_(std::min(maxTurns, kLongest)) {
    for (const bool undone : {false, true}) {
      for (int thirds = 0; thirds < 3; ++thirds) {
        Orientation o;
        o.thirds = thirds;
        o.undone = undone;
        o.position = conjugate(undone ? inverse(position) : position,
                               tables.turned[at(thirds)]);
        const bool seen = std::any_of(orientations_.begin(),
                                      orientations_.begin() + orientationCount_,
                                      [&](const Orientation& other) {
                                        return other.position == o.position;
                                      });
        if (seen) continue;
        o.twist = twistOf(o.position);
        o.flip = flipOf(o.position);
        o.slice = groupPlacesOf(o.position, kMiddleGroup);
        orientations_[at(orientationCount_++)] = o;
      }
    }
  }

  std::optional<std::vector<FaceTurn>> run() {
    // Every total length in turn, in one orientation, while that is cheap:
    // the first solution is then a shortest one.
    limit_ = kShortestEffort;
    bool exhausted = false;
    for (int total = 0; total <= maxTurns_ && !exhausted; ++total) {
      exhausted = searchUpTo(total, 1);
      if (best_.length <= maxTurns_) return answer();
    }
    nodes_ = 0;
    limit_ = maxTurns_ >= kMaxFaceTurns ? kUnlimited : kTightBoundEffort;
    searchUpTo(maxTurns_, orientationCount_);
    if (best_.length <= maxTurns_) return answer();
    return std::nullopt;
  }

 private:
  // Solutions of at most total turns, phase 1 ever longer, in turn in each
  // orientation; true when the effort ran out.
  bool searchUpTo(int total, int orientations) {
    total_ = total;
    for (int length = 0; length <= total_; ++length) {
      phase1Length_ = length;
      for (int i = 0; i < orientations; ++i) {
        const Orientation& o = orientations_[at(i)];
        orientation_ = &o;
        if (phase1(o.twist, o.flip, o.slice, 0, kNoFace)) return true;
      }
    }
    return false;
  }

  std::vector<FaceTurn> answer() const {
    std::vector<FaceTurn> turns;
    for (int i = 0; i < best_.length; ++i) {
      turns.push_back(faceTurnOf(best_.turns[at(i)]));
    }
    return turns;
  }

  int phase1Estimate(int twist, int flip, int slice) const {
    const int set = slice / kGroupOrders;
    return std::max(tables_.twistSliceDepth[at(twist * kSlotSets + set)],
                    tables_.flipSliceDepth[at(flip * kSlotSets + set)]);
  }

  // True when the search must stop.
  bool phase1(int twist, int flip, int slice, int depth, int lastFace) {
    const int remaining = phase1Length_ - depth;
    if (remaining == 0) {
      // A last turn that phase 2 could make would have reached the group
      // one turn earlier, where a shorter phase 1 ends.
      const bool quarterOfSide =
          depth == 0 || (lastFace >= static_cast<int>(Face::kF) &&
                         path_[at(depth - 1)] % 3 != 1);
      if (twist != 0 || flip != 0 || slice >= kGroupOrders || !quarterOfSide) {
        return false;
      }
      return startPhase2(lastFace);
    }
    for (int turn = 0; turn < kFaceTurns; ++turn) {
      const int face = faceOfTurn(turn);
      if (!mayFollow(face, lastFace)) continue;
      if (++nodes_ > limit_) return true;
      const int t = tables_.twistMove[at(twist * kFaceTurns + turn)];
      const int f = tables_.flipMove[at(flip * kFaceTurns + turn)];
      const int s = tables_.groupMove[at(slice * kFaceTurns + turn)];
      if (phase1Estimate(t, f, s) >= remaining) continue;
      path_[at(depth)] = static_cast<std::uint8_t>(turn);
      if (phase1(t, f, s, depth + 1, face)) return true;
    }
    return false;
  }

  // The longest total a new solution may have: shorter than the best so
  // far, or as long when it takes fewer nine moves.
  int totalBound() const { return std::min(total_, best_.length); }

  bool startPhase2(int lastFace) {
    PieceMap map = orientation_->position;
    for (int i = 0; i < phase1Length_; ++i) {
      map = then(map, tables_.turnMaps[path_[at(i)]]);
    }
    const int corner = cornerOrderOf(map);
    const int edge = edgeOrderOf(map);
    const int middle = groupPlacesOf(map, kMiddleGroup);
    for (int length = phase2Estimate(corner, edge, middle);
         length <= totalBound() - phase1Length_; ++length) {
      phase2Length_ = phase1Length_ + length;
      if (phase2(corner, edge, middle, phase1Length_, lastFace)) return true;
    }
    return false;
  }

  int phase2Estimate(int corner, int edge, int middle) const {
    return std::max(
        tables_.cornerMiddleDepth[at(corner * kGroupOrders + middle)],
        tables_.edgeMiddleDepth[at(edge * kGroupOrders + middle)]);
  }

  bool phase2(int corner, int edge, int middle, int depth, int lastFace) {
    const int remaining = phase2Length_ - depth;
    if (remaining == 0) {
      return corner == 0 && edge == 0 && middle == 0 && found(depth);
    }
    for (int k = 0; k < kPhase2Turns; ++k) {
      const int turn = kPhase2TurnIndex[at(k)];
      const int face = faceOfTurn(turn);
      if (!mayFollow(face, lastFace)) continue;
      if (++nodes_ > limit_) return true;
      const int c = tables_.cornerMove[at(corner * kFaceTurns + turn)];
      const int e = tables_.edgeMove[at(edge * kPhase2Turns + k)];
      const int m = tables_.groupMove[at(middle * kFaceTurns + turn)];
      if (phase2Estimate(c, e, m) >= remaining) continue;
      path_[at(depth)] = static_cast<std::uint8_t>(turn);
      if (phase2(c, e, m, depth + 1, face)) return true;
    }
    return false;
  }

  // Keeps the solution in the path when it is better than the best so far;
  // the first one found starts the last stretch of effort.
  bool found(int length) {
    Solution s;
    s.length = length;
    const Orientation& o = *orientation_;
    for (int i = 0; i < length; ++i) {
      int turn = tables_.turnBack[at(o.thirds)][path_[at(i)]];
      int place = i;
      if (o.undone) {
        turn = turn / 3 * 3 + 2 - turn % 3;
        place = length - 1 - i;
      }
      s.turns[at(place)] = static_cast<std::uint8_t>(turn);
      s.nineMoves += nineMoveCount(faceTurnOf(turn));
    }
    if (best_.length > maxTurns_) {
      limit_ = std::min(limit_, nodes_ + kFewerMovesEffort);
    }
    if (s.length < best_.length ||
        (s.length == best_.length && s.nineMoves < best_.nineMoves)) {
      best_ = s;
    }
    return false;
  }

  const SearchTables& tables_;
  const int maxTurns_;
  std::array<Orientation, 6> orientations_{};
  int orientationCount_ = 0;
  const Orientation* orientation_ = nullptr;
  int total_ = 0;
  int phase1Length_ = 0;
  int phase2Length_ = 0;
  std::int64_t nodes_ = 0;
  std::int64_t limit_ = 0;
  Solution best_;
  std::array<std::uint8_t, kLongest> path_{};
};

}  // namespace

struct Solver::Tables : SearchTables {};

Solver::Solver() : tables_(new Tables) {}

Solver::~Solver() { delete tables_; }

std::optional<std::vector<FaceTurn>> Solver::solve(
    const PieceArrangement& arrangement, int maxTurns) const {
  const std::optional<PieceMap> position = positionOf(arrangement);
  if (!position || maxTurns < 0) return std::nullopt;
  return Search(*tables_, *position, maxTurns).run();
}

}  // namespace vestrel::solve
