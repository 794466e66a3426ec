#include "solve/search.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <span>
#include <utility>

#include "cube/index.h"
#include "solve/coordinates.h"
#include "solve/face_turns.h"
#include "solve/nine_moves.h"
#include "solve/search_tuning.h"

namespace vestrel::solve {
namespace {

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
  // The fewest turns that bring it into phase 2's group.
  int distance = 0;
  // What phase 2 needs: the corners' order and the places of the three
  // groups of edges.
  int corner = 0, top = 0, bottom = 0, middle = 0;
  // Bit s set when symmetry s (tables.h) leaves the position as it is.
  std::uint16_t keptBy = 1;
  // The turns, and phase 2's, in the order they are tried: those that take
  // fewer of vestrel's nine moves in the position's own frame first, so
  // that the first solution found tends to take few.
  std::array<std::uint8_t, kFaceTurns> turnOrder{};
  std::array<std::uint8_t, kPhase2Turns> phase2Order{};
};

// Asks the processor to fetch memory that will soon be read.
inline void prefetch(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

struct Solution {
  std::array<std::uint8_t, kLongest> turns{};
  int length = std::numeric_limits<int>::max();
  // The fewest nine moves that write it; -1 until worked out.
  int nineMoves = -1;
};

int fewestNineMovesOf(const Solution& s) {
  return fewestNineMoveCount(std::span<const std::uint8_t>(
      s.turns.data(), static_cast<std::size_t>(s.length)));
}

class Search {
 public:
  Search(const SearchTables& tables, const PieceMap& position, int maxTurns,
         const SearchTuning& options)
      : tables_(tables),
        options_(options),
        maxTurns_(std::min(maxTurns, kMaxFaceTurns)) {
    for (const bool undone : {false, true}) {
      for (int thirds = 0; thirds < 3; ++thirds) {
        if (3 * undone + thirds >= options.orientations) continue;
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
        o.middle = groupPlacesOf(o.position, kMiddleGroup);
        o.slice = o.middle / kGroupOrders;
        o.distance = tables.phase1Distance(o.twist, o.flip, o.slice);
        o.top = groupPlacesOf(o.position, kTopGroup);
        o.bottom = groupPlacesOf(o.position, kBottomGroup);
        o.corner = cornerOrderOf(o.position);
        orderTurns(o);
        for (int sym = 1; sym < kSymmetries; ++sym) {
          if (conjugate(o.position, tables.symmetries[at(sym)]) == o.position) {
            o.keptBy = static_cast<std::uint16_t>(o.keptBy | 1u << sym);
          }
        }
        orientations_[at(orientationCount_++)] = o;
      }
    }
  }

  // The nine moves a turn of the orientation takes in the position's frame.
  int nineMovesOf(const Orientation& o, int turn) const {
    int original = tables_.turnBack[at(o.thirds)][at(turn)];
    if (o.undone) original = undoingTurn(original);
    return nineMoveCount(faceTurnOf(original));
  }

  void orderTurns(Orientation& o) const {
    for (int turn = 0; turn < kFaceTurns; ++turn) {
      o.turnOrder[at(turn)] = static_cast<std::uint8_t>(turn);
    }
    for (int k = 0; k < kPhase2Turns; ++k) {
      o.phase2Order[at(k)] = static_cast<std::uint8_t>(k);
    }
    if (!options_.cheapTurnsFirst) return;
    std::stable_sort(o.turnOrder.begin(), o.turnOrder.end(), [&](int a, int b) {
      return nineMovesOf(o, a) < nineMovesOf(o, b);
    });
    std::stable_sort(o.phase2Order.begin(), o.phase2Order.end(),
                     [&](int a, int b) {
                       return nineMovesOf(o, kPhase2TurnIndex[at(a)]) <
                              nineMovesOf(o, kPhase2TurnIndex[at(b)]);
                     });
  }

  SearchCounts counts() const {
    return {spent_ + nodes_, phase2Nodes_, phase2Searches_,
            firstLength_,    firstPhase1_, firstNodes_};
  }

  std::optional<std::vector<FaceTurn>> run(Workers* workers) {
    // Every total length in turn, in one orientation, while that is cheap:
    // the first solution is then a shortest one. No solution is shorter
    // than any orientation's phase 1 (the inverse of a solution is as long),
    // so the totals start there, in the orientation where phase 1 is
    // longest.
    int first = 0;
    for (int i = 1; i < orientationCount_; ++i) {
      if (orientations_[at(i)].distance > orientations_[at(first)].distance) {
        first = i;
      }
    }
    limit_ = orientations_[at(first)].distance <= options_.shortestReach
                 ? options_.shortestEffort
                 : options_.shortestEffortFar;
    bool exhausted = false;
    for (int total = orientations_[at(first)].distance;
         total <= maxTurns_ && !exhausted; ++total) {
      exhausted = searchUpTo(total, first, first + 1);
      if (best_.length <= maxTurns_) return answer();
    }
    spent_ = nodes_;
    nodes_ = 0;
    limit_ =
        maxTurns_ >= kMaxFaceTurns ? kUnlimited : options_.tightBoundEffort;
    total_ = maxTurns_;
    makeUnits();
    Resume resume;
    if (workers != nullptr && workers->count() > 1) {
      resume = searchTogether(*workers);
    }
    if (!resume.stopped) searchUnits(resume.unit);
    if (best_.length <= maxTurns_) return answer();
    return std::nullopt;
  }

 private:
  // The main search in pieces, in the order one thread searches them: each
  // phase 1 length in each orientation in turn.
  struct Unit {
    int length = 0;
    int orientation = 0;
  };
  static constexpr int kMostUnits = (kMaxFaceTurns + 1) * 6;

  void makeUnits() {
    unitCount_ = 0;
    for (int length = 0; length <= maxTurns_; ++length) {
      for (int i = 0; i < orientationCount_; ++i) {
        if (length >= orientations_[at(i)].distance) {
          units_[at(unitCount_++)] = {length, i};
        }
      }
    }
  }

  // The units from first on, in turn; true when the effort ran out.
  bool searchUnits(int first) {
    for (int u = first; u < unitCount_; ++u) {
      if (units_[at(u)].length > totalBound()) return false;
      if (searchUnit(u)) return true;
    }
    return false;
  }

  bool searchUnit(int u) {
    unit_ = u;
    phase1Length_ = units_[at(u)].length;
    const Orientation& o = orientations_[at(units_[at(u)].orientation)];
    orientation_ = &o;
    known_ = 0;
    return phase1(o.twist, o.flip, o.slice, o.distance, 0, kNoFace);
  }

  // What a unit searched on its own found.
  struct Outcome {
    bool done = false;
    bool stopped = false;
    std::int64_t nodes = 0;
    std::int64_t phase2Nodes = 0;
    std::int64_t phase2Searches = 0;
    Solution best;
    int firstPhase1 = 0;
    std::int64_t firstNodes = 0;
  };

  // Where one thread goes on after the workers: from unit, unless the
  // search stopped.
  struct Resume {
    int unit = 0;
    bool stopped = false;
  };

  // The units on all workers side by side, each searched on a worker's copy
  // of this search as if it were the first: no solution known and no node
  // spent before it. Taken in turn, a unit's outcome is the one a single
  // thread gets as long as no unit before it found a solution and the
  // nodes spent before it leave the effort it spent; the first unit for
  // which that is not so, and those after it, are searched again by one
  // thread from what the units taken left (after a solution only the few
  // nodes that look for a better one). So the answer never depends on the
  // number of workers or on their timing.
  Resume searchTogether(Workers& workers) {
    std::vector<Search> copies(static_cast<std::size_t>(workers.count()),
                               *this);
    std::array<Outcome, kMostUnits> outcomes{};
    std::atomic<int> nextUnit{0};
    // Units after this one are no longer wanted: a unit before them found a
    // solution, or the search is settled.
    std::atomic<int> lastWanted{unitCount_ - 1};
    std::mutex mutex;
    Resume resume;
    bool settled = false;
    const auto take = [&] {
      while (!settled && resume.unit < unitCount_ &&
             outcomes[at(resume.unit)].done) {
        const Outcome& o = outcomes[at(resume.unit)];
        if (o.nodes > limit_ - nodes_) {
          settled = true;
          break;
        }
        const std::int64_t before = nodes_;
        nodes_ += o.nodes;
        phase2Nodes_ += o.phase2Nodes;
        phase2Searches_ += o.phase2Searches;
        ++resume.unit;
        resume.stopped = o.stopped;
        if (o.best.length <= maxTurns_) {
          best_ = o.best;
          firstLength_ = o.best.length;
          firstPhase1_ = o.firstPhase1;
          firstNodes_ = before + o.firstNodes + spent_;
          limit_ = std::min(limit_,
                            before + o.firstNodes + options_.fewerMovesEffort);
        }
        settled = o.stopped || best_.length <= maxTurns_;
      }
      if (settled) lastWanted.store(-1, std::memory_order_relaxed);
    };
    workers.run([&](int worker) {
      Search& s = copies[at(worker)];
      s.abandon_ = &lastWanted;
      for (;;) {
        const int u = nextUnit.fetch_add(1, std::memory_order_relaxed);
        if (u >= unitCount_ || u > lastWanted.load(std::memory_order_relaxed)) {
          return;
        }
        {
          const std::lock_guard<std::mutex> lock(mutex);
          s.limit_ = limit_ - nodes_;
        }
        s.best_ = Solution{};
        s.nodes_ = 0;
        s.phase2Nodes_ = 0;
        s.phase2Searches_ = 0;
        const bool stopped = s.searchUnit(u);
        const std::lock_guard<std::mutex> lock(mutex);
        if (u > lastWanted.load(std::memory_order_relaxed)) return;
        Outcome& o = outcomes[at(u)];
        o = {true,
             stopped,
             s.nodes_,
             s.phase2Nodes_,
             s.phase2Searches_,
             s.best_,
             s.firstPhase1_,
             s.firstNodes_ - s.spent_};
        if (s.best_.length <= maxTurns_) {
          lastWanted.store(std::min(u, lastWanted.load()),
                           std::memory_order_relaxed);
        }
        take();
      }
    });
    return resume;
  }

  // True when another worker found that this unit's outcome is not wanted.
  bool abandoned() const {
    return abandon_ != nullptr &&
           unit_ > abandon_->load(std::memory_order_relaxed);
  }

  // Solutions of at most total turns, phase 1 ever longer, in turn in each
  // orientation from first to before end; true when the effort ran out.
  bool searchUpTo(int total, int first, int end) {
    total_ = total;
    for (int length = 0; length <= totalBound(); ++length) {
      phase1Length_ = length;
      for (int i = first; i < end; ++i) {
        const Orientation& o = orientations_[at(i)];
        orientation_ = &o;
        known_ = 0;
        if (length < o.distance) continue;
        if (phase1(o.twist, o.flip, o.slice, o.distance, 0, kNoFace)) {
          return true;
        }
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

  // True when the search must stop. distance is the position's exact
  // distance from phase 2's group (with the tables built at start, 9 means
  // 9 or more); a child's is one less, the same or one more, which its
  // entry modulo 3 tells. The children's entries are asked
  // for all at once before any is looked at, and their classes before
  // those, so that the processor fetches them from memory side by side.
  bool phase1(int twist, int flip, int slice, int distance, int depth,
              int lastFace) {
    const int remaining = phase1Length_ - depth;
    if (remaining == 0) return distance == 0 && startPhase2(kNoFace);
    if (remaining == 1) {
      return lastPhase1Turn(twist, flip, slice, depth, lastFace);
    }
    const Phase1Tables& p = tables_.phase1;
    const std::uint16_t* twistTurn = &p.twistMove[at(twist * kFaceTurns)];
    const std::uint16_t* flipTurn = &p.flipMove[at(flip * kFaceTurns)];
    const std::uint16_t* sliceTurn = &p.sliceMove[at(slice * kFaceTurns)];
    const std::uint32_t* flipSliceClass = p.flipSliceClass.data();
    const std::uint16_t* twistConjugate = p.twistConjugate.data();
    const bool fetchAhead = options_.fetchAhead;

    std::array<std::uint8_t, kFaceTurns> children;
    std::array<int, kFaceTurns> flipSlice;
    std::array<std::size_t, kFaceTurns> entry;
    int childCount = 0;
    for (int turn = 0; turn < kFaceTurns; ++turn) {
      if (!mayFollow(faceOfTurn(turn), lastFace)) continue;
      const auto c = at(childCount++);
      children[c] = static_cast<std::uint8_t>(turn);
      flipSlice[c] = sliceTurn[turn] * kFlips + flipTurn[turn];
      if (fetchAhead) prefetch(&flipSliceClass[flipSlice[c]]);
    }
    for (int i = 0; i < childCount; ++i) {
      const auto c = at(i);
      const std::uint32_t packed = flipSliceClass[flipSlice[c]];
      entry[c] = static_cast<std::size_t>(packed / kSymmetries) * kTwists +
                 twistConjugate[twistTurn[children[c]] * kSymmetries +
                                packed % kSymmetries];
      if (fetchAhead) prefetch(&tables_.phase1Depth[entry[c] / 4]);
    }
    nodes_ += childCount;
    if (nodes_ > limit_ || abandoned()) return true;

    const bool symmetric = reducesBySymmetry();
    std::array<std::uint8_t, kFaceTurns> passing;
    std::array<std::int8_t, kFaceTurns> passingDistance{};
    std::array<std::uint16_t, kFaceTurns> passingKeptBy{};
    int count = 0;
    for (int i = 0; i < childCount; ++i) {
      const auto c = at(i);
      const int turn = children[c];
      const int childDistance = tables_.childPhase1Distance(distance, entry[c]);
      if (childDistance >= remaining) continue;
      if (symmetric) {
        const int kept = symmetriesAfter(depth, turn);
        if (kept < 0) continue;
        passingKeptBy[at(count)] = static_cast<std::uint16_t>(kept);
      }
      passingDistance[at(count)] = static_cast<std::int8_t>(childDistance);
      passing[at(count++)] = static_cast<std::uint8_t>(turn);
    }
    for (int i = 0; i < count; ++i) {
      const int turn = passing[at(i)];
      setPhase1Turn(depth, turn);
      blockKeptBy_[at(depth)] = passingKeptBy[at(i)];
      if (phase1(twistTurn[turn], flipTurn[turn], sliceTurn[turn],
                 passingDistance[at(i)], depth + 1, faceOfTurn(turn))) {
        return true;
      }
    }
    return false;
  }

  bool reducesBySymmetry() const {
    return orientation_->keptBy != 1 && options_.symmetryReduction;
  }

  // A position that symmetries leave as it is has as many solutions
  // beginning with some turns as with the turns those symmetries make of
  // them. A solution is cut into blocks, each one turn or two turns of
  // opposite faces (which may come in either order); the first block is
  // searched only when no symmetry that keeps the position makes a lesser
  // block of it, the second only when no symmetry that keeps the position
  // and the first block does, and so on. The block that phase 1 ends with
  // may go on into phase 2 and is not reduced.
  //
  // The symmetries under which the block starting at depth is reduced, or
  // -1 when the turn there must not be searched. blockKeptBy_[i] holds that
  // of the block starting at depth i.
  int symmetriesAfter(int depth, int turn) const {
    const auto& image = tables_.turnConjugate;
    const auto leads = [&](int kept, int t) {
      for (int sym = 1; sym < kSymmetries; ++sym) {
        if ((kept >> sym & 1) != 0 && image[at(sym)][at(t)] < t) return false;
      }
      return true;
    };
    // A turn that begins a block it leads neither alone nor with a turn of
    // the opposite face after it; unknown for phase 1's last turn.
    const auto mayLead = [&](int kept, int t) {
      return depth + 1 >= phase1Length_ || faceOfTurn(t) % 2 == 0 ||
             leads(kept, t);
    };
    if (depth == 0) {
      const int kept = orientation_->keptBy;
      return mayLead(kept, turn) ? kept : -1;
    }
    const int previous = path_[at(depth - 1)];
    const bool pairs = depth >= 2 && faceOfTurn(path_[at(depth - 2)]) / 2 ==
                                         faceOfTurn(previous) / 2;
    const int start = pairs ? depth - 2 : depth - 1;
    const int kept = blockKeptBy_[at(start)];
    if (!pairs && faceOfTurn(previous) / 2 == faceOfTurn(turn) / 2) {
      // The turn completes a block of two.
      for (int sym = 1; sym < kSymmetries; ++sym) {
        if ((kept >> sym & 1) == 0) continue;
        int a = image[at(sym)][at(previous)];
        int b = image[at(sym)][at(turn)];
        if (b < a) std::swap(a, b);
        if (a < previous || (a == previous && b < turn)) return -1;
      }
      return kept;
    }
    // The turn begins a block: the one before is complete.
    if (!pairs && !leads(kept, previous)) return -1;
    int next = 0;
    for (int sym = 0; sym < kSymmetries; ++sym) {
      if ((kept >> sym & 1) == 0) continue;
      const bool keepsBlock =
          pairs ? (image[at(sym)][path_[at(start)]] == path_[at(start)] &&
                   image[at(sym)][at(previous)] == previous) ||
                      (image[at(sym)][path_[at(start)]] == previous &&
                       image[at(sym)][at(previous)] == path_[at(start)])
                : image[at(sym)][at(previous)] == previous;
      if (keepsBlock) next |= 1 << sym;
    }
    return mayLead(next, turn) ? next : -1;
  }

  // The numbers after the turns up to depth stay known.
  void setPhase1Turn(int depth, int turn) {
    path_[at(depth)] = static_cast<std::uint8_t>(turn);
    known_ = std::min(known_, depth + 1);
    edgesKnown_ = std::min(edgesKnown_, depth);
  }

  // Phase 1 ends with a quarter turn of Front, Back, Left or Right: a turn
  // that phase 2 could make would have reached the group one turn earlier,
  // where a shorter phase 1 ends.
  bool lastPhase1Turn(int twist, int flip, int slice, int depth, int lastFace) {
    for (const int turn : orientation_->turnOrder) {
      const int face = faceOfTurn(turn);
      if ((options_.quarterTurnEnds &&
           (face < static_cast<int>(Face::kF) || turn % 3 == 1)) ||
          !mayFollow(face, lastFace)) {
        continue;
      }
      if (reducesBySymmetry() && symmetriesAfter(depth, turn) < 0) {
        continue;
      }
      if (++nodes_ > limit_) return true;
      const Phase1Tables& p = tables_.phase1;
      if (p.twistMove[at(twist * kFaceTurns + turn)] != 0 ||
          p.sliceMove[at(slice * kFaceTurns + turn)] != 0 ||
          p.flipMove[at(flip * kFaceTurns + turn)] != 0) {
        continue;
      }
      setPhase1Turn(depth, turn);
      if (startPhase2(face)) return true;
    }
    return false;
  }

  // The longest total a new solution may have: shorter than the best so
  // far, or as long when it takes fewer nine moves.
  int totalBound() const { return std::min(total_, best_.length); }

  // Phase 2's numbers after the phase 1 turns, found from those after
  // the turns before, which the previous phase 1 end shared as far as it
  // could.
  //
  // Kept out of line: inlined into phase1, g++ 12 warns of indices it
  // cannot rule out, and it runs once per phase 1 end, not per node.
#if defined(__GNUC__)
  __attribute__((noinline))
#endif
  bool
  startPhase2(int lastFace) {
    const Orientation& o = *orientation_;
    if (known_ == 0) {
      corners_[0] = o.corner;
      middles_[0] = o.middle;
      tops_[0] = o.top;
      bottoms_[0] = o.bottom;
      edgesKnown_ = 0;
      known_ = 1;
    }
    const std::uint16_t* cornerMove = tables_.cornerMove.data();
    const std::uint16_t* groupMove = tables_.groupMove.data();
    for (; known_ <= phase1Length_; ++known_) {
      const int turn = path_[at(known_ - 1)];
      corners_[at(known_)] =
          cornerMove[corners_[at(known_ - 1)] * kFaceTurns + turn];
      middles_[at(known_)] =
          groupMove[middles_[at(known_ - 1)] * kFaceTurns + turn];
    }
    const int corner = corners_[at(phase1Length_)];
    const int middle = middles_[at(phase1Length_)];
    const int most = totalBound() - phase1Length_;
    if (tables_.cornerMiddleDistance(corner, middle) > most) return false;
    for (; edgesKnown_ < phase1Length_; ++edgesKnown_) {
      const int turn = path_[at(edgesKnown_)];
      tops_[at(edgesKnown_ + 1)] =
          groupMove[tops_[at(edgesKnown_)] * kFaceTurns + turn];
      bottoms_[at(edgesKnown_ + 1)] =
          groupMove[bottoms_[at(edgesKnown_)] * kFaceTurns + turn];
    }
    EdgeSources edges{};
    placeGroup(edges, kTopGroup, tops_[at(phase1Length_)]);
    placeGroup(edges, kBottomGroup, bottoms_[at(phase1Length_)]);
    const int edge = edgeOrderOf(edges);
    unsigned bits = 0;
    for (std::size_t j = 0; j < 8; ++j) {
      if (edges[j] < 4) bits |= 1u << j;
    }
    const int topSet = tables_.topSetOfBits[bits];
    if (cornerDistance(corner, topSet, middle) > most) return false;
    ++phase2Searches_;
    for (int length = phase2Estimate(corner, edge, topSet, middle);
         length <= most; ++length) {
      phase2Length_ = phase1Length_ + length;
      if (phase2(corner, edge, topSet, middle, phase1Length_, lastFace)) {
        return true;
      }
    }
    return false;
  }

  int phase2Estimate(int corner, int edge, int topSet, int middle) const {
    return std::max(cornerDistance(corner, topSet, middle),
                    tables_.edgeMiddleDistance(edge, middle));
  }

  // The corners' table's distance: with Top's slots, or without them.
  int cornerDistance(int corner, int topSet, int middle) const {
    return options_.cornerTopMiddlePruning
               ? tables_.cornerTopMiddleDistance(corner, topSet, middle)
               : tables_.cornerMiddleDistance(corner, middle);
  }

  bool phase2(int corner, int edge, int topSet, int middle, int depth,
              int lastFace) {
    const int remaining = phase2Length_ - depth;
    if (remaining == 0) {
      return corner == 0 && edge == 0 && middle == 0 && found(depth);
    }
    for (const int k : orientation_->phase2Order) {
      const int turn = kPhase2TurnIndex[at(k)];
      const int face = faceOfTurn(turn);
      if (!mayFollow(face, lastFace)) continue;
      ++phase2Nodes_;
      if (++nodes_ > limit_) return true;
      const int c = tables_.cornerMove[at(corner * kFaceTurns + turn)];
      const int m = tables_.middleMove[at(middle * kPhase2Turns + k)];
      const int t = tables_.topSetMove[at(topSet * kPhase2Turns + k)];
      if (cornerDistance(c, t, m) >= remaining) continue;
      const int e = tables_.edgeMove[at(edge * kPhase2Turns + k)];
      if (tables_.edgeMiddleDistance(e, m) >= remaining) continue;
      path_[at(depth)] = static_cast<std::uint8_t>(turn);
      if (phase2(c, e, t, m, depth + 1, face)) return true;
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
        turn = undoingTurn(turn);
        place = length - 1 - i;
      }
      s.turns[at(place)] = static_cast<std::uint8_t>(turn);
    }
    if (best_.length > maxTurns_) {
      limit_ = std::min(limit_, nodes_ + options_.fewerMovesEffort);
      firstLength_ = s.length;
      firstPhase1_ = phase1Length_;
      firstNodes_ = nodes_ + spent_;
    }
    // The writings are worked out only when two solutions are as long.
    if (s.length == best_.length) {
      if (best_.nineMoves < 0) best_.nineMoves = fewestNineMovesOf(best_);
      s.nineMoves = fewestNineMovesOf(s);
    }
    if (s.length < best_.length ||
        (s.length == best_.length && s.nineMoves < best_.nineMoves)) {
      best_ = s;
    }
    return false;
  }

  const SearchTables& tables_;
  const SearchTuning options_;
  const int maxTurns_;
  std::array<Orientation, 6> orientations_{};
  int orientationCount_ = 0;
  const Orientation* orientation_ = nullptr;
  int total_ = 0;
  int phase1Length_ = 0;
  int phase2Length_ = 0;
  std::int64_t nodes_ = 0;
  std::int64_t spent_ = 0;
  std::int64_t phase2Nodes_ = 0;
  std::int64_t phase2Searches_ = 0;
  int firstLength_ = 0;
  int firstPhase1_ = 0;
  std::int64_t firstNodes_ = 0;
  std::int64_t limit_ = 0;
  std::array<Unit, kMostUnits> units_{};
  int unitCount_ = 0;
  int unit_ = 0;
  // Set on a worker's copy: the last unit still wanted.
  const std::atomic<int>* abandon_ = nullptr;
  Solution best_;
  std::array<std::uint8_t, kLongest> path_{};
  std::array<std::uint16_t, kLongest> blockKeptBy_{};
  // Phase 2's numbers after the first i turns of the path, known for i
  // below known_ (corners and middle layer) and up to edgesKnown_ (Top and
  // Bottom's edges); 0 when the orientation changed.
  int known_ = 0;
  int edgesKnown_ = 0;
  std::array<int, kLongest + 1> corners_{}, middles_{}, tops_{}, bottoms_{};
};

}  // namespace

std::optional<std::vector<FaceTurn>> findSolutionTuned(
    const SearchTables& tables, const PieceMap& position, int maxTurns,
    const SearchTuning& tuning, Workers* workers, SearchCounts* counts) {
  if (maxTurns < 0) return std::nullopt;
  Search search(tables, position, maxTurns, tuning);
  auto solution = search.run(workers);
  if (counts) *counts = search.counts();
  return solution;
}

std::optional<std::vector<FaceTurn>> findSolution(const SearchTables& tables,
                                                  const PieceMap& position,
                                                  int maxTurns,
                                                  Workers* workers) {
  return findSolutionTuned(tables, position, maxTurns, SearchTuning{}, workers);
}

}  // namespace vestrel::solve
