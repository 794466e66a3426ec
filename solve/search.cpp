#include "solve/search.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <numeric>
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

// The orientations a position is searched in: turned by a third about a
// corner zero, one or two times, each undone or not.
constexpr int kOrientations = 6;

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

// The fewest nine moves that write s, worked out once.
int fewestNineMovesOf(Solution& s) {
  if (s.nineMoves < 0) {
    s.nineMoves = fewestNineMoveCount(std::span<const std::uint8_t>(
        s.turns.data(), static_cast<std::size_t>(s.length)));
  }
  return s.nineMoves;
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

  SearchCounts counts() const { return counts_; }

  std::optional<std::vector<FaceTurn>> run(Workers* workers) {
    // The start: every total length in turn, in one orientation, while that
    // is cheap, so that its first solution is a shortest one. No solution
    // is shorter than any orientation's phase 1 (the inverse of a solution
    // is as long), so the totals start there, in the orientation where
    // phase 1 is longest.
    start_ = 0;
    for (int i = 1; i < orientationCount_; ++i) {
      if (orientations_[at(i)].distance > orientations_[at(start_)].distance) {
        start_ = i;
      }
    }
    startLimit_ = orientations_[at(start_)].distance <= options_.shortestReach
                      ? options_.shortestEffort
                      : options_.shortestEffortFar;
    pieceLimit_ =
        maxTurns_ >= kMaxFaceTurns ? kUnlimited : options_.tightBoundEffort;
    makeUnits();
    runJobs(workers);
    if (best_.length > maxTurns_) return std::nullopt;
    return answer();
  }

 private:
  // The main search in units, each phase 1 length in each orientation,
  // shortest first; within a length, the orientation farthest from phase
  // 2's group first (SearchTuning::fewestSpareFirst). A unit is searched in
  // pieces: one for each of its first `split` turns, in the order phase1
  // and lastPhase1Turn try them. With SearchTuning::spreadUnits the pieces
  // of one length are searched by turns from each unit, each unit's spread
  // evenly over all.
  static constexpr int kMostPieces = kFaceTurns * kFaceTurns;
  struct Unit {
    int length = 0;
    int orientation = 0;
    int split = 0;
  };
  // The pieces of a unit: one for each of its first `split` turns.
  static int piecesOf(const Unit& unit) {
    return unit.split == 2 ? kMostPieces : unit.split == 1 ? kFaceTurns : 1;
  }
  // A piece: the unit, and which of its pieces.
  struct Job {
    std::uint8_t unit = 0;
    std::uint16_t piece = 0;
  };
  static constexpr int kMostUnits = (kMaxFaceTurns + 1) * kOrientations;

  void makeUnits() {
    unitCount_ = 0;
    jobCount_ = 1;
    std::array<int, kOrientations> order{};
    std::iota(order.begin(), order.end(), 0);
    if (options_.fewestSpareFirst) {
      std::stable_sort(order.begin(), order.begin() + orientationCount_,
                       [&](int a, int b) {
                         return orientations_[at(a)].distance >
                                orientations_[at(b)].distance;
                       });
    }
    for (int length = 0; length <= maxTurns_; ++length) {
      for (int k = 0; k < orientationCount_; ++k) {
        const int i = order[at(k)];
        const int excess = length - orientations_[at(i)].distance;
        if (excess < 0) continue;
        const int split =
            std::min(length, excess >= options_.splitTwoFrom   ? 2
                             : excess >= options_.splitOneFrom ? 1
                                                               : 0);
        units_[at(unitCount_)] = {length, i, split};
        jobCount_ += piecesOf(units_[at(unitCount_++)]);
      }
    }
  }

  // Job 0 is the start, then the pieces.
  int jobCount() const { return jobCount_; }

  // Adds the pieces of the next length's units to jobs, from unit next on;
  // returns the unit after them.
  int addPieces(std::vector<Job>& jobs, int next) const {
    int end = next;
    while (end < unitCount_ &&
           units_[at(end)].length == units_[at(next)].length) {
      ++end;
    }
    if (!options_.spreadUnits) {
      for (int u = next; u < end; ++u) {
        for (int k = 0; k < piecesOf(units_[at(u)]); ++k) {
          jobs.push_back(
              {static_cast<std::uint8_t>(u), static_cast<std::uint16_t>(k)});
        }
      }
      return end;
    }
    for (int slot = 0; slot < kMostPieces; ++slot) {
      for (int u = next; u < end; ++u) {
        const int step = kMostPieces / piecesOf(units_[at(u)]);
        if (slot % step == 0) {
          jobs.push_back({static_cast<std::uint8_t>(u),
                          static_cast<std::uint16_t>(slot / step)});
        }
      }
    }
    return end;
  }

  // What one job found, searched alone: with no solution known and no node
  // spent before it.
  struct Outcome {
    bool done = false;
    std::int64_t nodes = 0;
    std::int64_t tried = 0;
    std::int64_t phase2Nodes = 0;
    std::int64_t phase2Searches = 0;
    // The node at which it found its first solution; -1 for none.
    std::int64_t firstNodes = -1;
    int firstPhase1 = 0;
    // The best solution up to fewerMovesEffort nodes after the first.
    Solution best;
    // The best solution of its first tailPieceEffort nodes.
    Solution tailBest;
  };

  // The jobs in order decide the answer:
  //  - the start's solution, when it finds one;
  //  - else the first piece that finds a solution within the effort gives
  //    its best up to fewerMovesEffort nodes after that solution;
  //  - the pieces after it, each alone up to tailPieceEffort nodes, may
  //    give a better one (shorter, or as short in fewer nine moves; a tie
  //    goes to the earlier), until they have spent tailEffort nodes.
  // Every job's outcome is its own, whatever ran before it, so the workers
  // search jobs side by side in any order and their timing changes nothing:
  // jobs are taken in order as they finish, and once the answer is settled
  // the jobs still running are left. One worker runs the same code.
  void runJobs(Workers* workers) {
    const int threads = workers != nullptr ? workers->count() : 1;
    std::vector<Search> copies(static_cast<std::size_t>(threads), *this);
    std::vector<Outcome> outcomes;
    outcomes.reserve(64);
    std::vector<Job> jobs(1);
    int nextUnit = 0;
    std::atomic<int> nextJob{0};
    std::atomic<int> lastWanted{jobCount() - 1};
    std::atomic<int> firstSolved{std::numeric_limits<int>::max()};
    std::mutex mutex;
    Combination c;
    const auto work = [&](int worker) {
      Search& s = copies[at(worker)];
      s.lastWanted_ = &lastWanted;
      s.firstSolved_ = &firstSolved;
      for (;;) {
        const int j = nextJob.fetch_add(1, std::memory_order_relaxed);
        if (j >= jobCount() || j > lastWanted.load(std::memory_order_relaxed)) {
          return;
        }
        std::int64_t spentBefore = 0;
        Job job;
        {
          const std::lock_guard<std::mutex> lock(mutex);
          const auto size = static_cast<std::size_t>(j) + 1;
          if (outcomes.size() < size) outcomes.resize(size);
          while (jobs.size() < size) nextUnit = addPieces(jobs, nextUnit);
          job = jobs[at(j)];
          spentBefore = c.pieceNodes;
        }
        Outcome o = s.searchJob(j, job, spentBefore);
        const std::lock_guard<std::mutex> lock(mutex);
        if (j > lastWanted.load(std::memory_order_relaxed)) return;
        outcomes[at(j)] = o;
        if (take(c, outcomes)) lastWanted.store(-1, std::memory_order_relaxed);
      }
    };
    if (threads > 1) {
      workers->run(work);
    } else {
      work(0);
    }
    best_ = c.best;
    counts_ = c.counts;
  }

  // The jobs taken so far, in order.
  struct Combination {
    std::size_t taken = 0;
    bool settled = false;
    bool tail = false;
    std::int64_t pieceNodes = 0;
    std::int64_t tailNodes = 0;
    Solution best;
    SearchCounts counts;
  };

  // Takes the finished jobs that come next; true once the answer is
  // settled.
  bool take(Combination& c, std::vector<Outcome>& outcomes) const {
    while (!c.settled && c.taken < outcomes.size() && outcomes[c.taken].done) {
      Outcome& o = outcomes[c.taken];
      const bool start = c.taken == 0;
      ++c.taken;
      c.counts.tried += o.tried;
      c.counts.phase2Nodes += o.phase2Nodes;
      c.counts.phase2Searches += o.phase2Searches;
      if (start) {
        c.counts.nodes += o.nodes;
        if (o.firstNodes >= 0) {
          c.best = o.best;
          noteFirst(c, o, 0);
          c.settled = true;
        }
      } else if (c.tail) {
        const std::int64_t spent = std::min(o.nodes, options_.tailPieceEffort);
        c.counts.nodes += spent;
        c.tailNodes += spent;
        if (better(o.tailBest, c.best)) c.best = o.tailBest;
        c.settled = c.tailNodes >= options_.tailEffort;
      } else if (o.firstNodes >= 0 &&
                 o.firstNodes <= pieceLimit_ - c.pieceNodes) {
        c.counts.nodes += o.nodes;
        c.best = o.best;
        noteFirst(c, o, c.counts.nodes - o.nodes);
        c.pieceNodes += o.nodes;
        c.tail = true;
      } else if (o.nodes > pieceLimit_ - c.pieceNodes) {
        // The effort ran out before a solution.
        c.counts.nodes += pieceLimit_ - c.pieceNodes;
        c.settled = true;
      } else {
        c.counts.nodes += o.nodes;
        c.pieceNodes += o.nodes;
      }
    }
    if (c.taken == static_cast<std::size_t>(jobCount())) c.settled = true;
    return c.settled;
  }

  static void noteFirst(Combination& c, const Outcome& o, std::int64_t before) {
    c.counts.firstLength = o.best.length;
    c.counts.firstPhase1 = o.firstPhase1;
    c.counts.firstNodes = before + o.firstNodes;
  }

  // Job j searched alone; spentBefore is no more than the piece nodes the
  // jobs before it spend.
  Outcome searchJob(int j, Job job, std::int64_t spentBefore) {
    job_ = j;
    best_ = Solution{};
    firstBest_ = Solution{};
    tailBest_ = Solution{};
    firstAt_ = -1;
    nodes_ = 0;
    tried_ = 0;
    phase2Nodes_ = 0;
    phase2Searches_ = 0;
    fixed_ = 0;
    if (j == 0) {
      limit_ = startLimit_;
      bool ranOut = false;
      for (int total = orientations_[at(start_)].distance;
           total <= maxTurns_ && !ranOut && firstAt_ < 0; ++total) {
        ranOut = searchUpTo(total, start_, start_ + 1);
      }
    } else {
      // Never less than the tail's share, so that a piece's tail outcome
      // never depends on how much the jobs before it spent.
      limit_ = std::max(pieceLimit_ - spentBefore, options_.tailPieceEffort);
      total_ = maxTurns_;
      searchPiece(job);
    }
    Outcome o;
    o.done = true;
    o.nodes = nodes_;
    o.tried = tried_;
    o.phase2Nodes = phase2Nodes_;
    o.phase2Searches = phase2Searches_;
    o.firstNodes = firstAt_;
    o.firstPhase1 = firstPhase1_;
    o.best = firstBest_;
    o.tailBest = tailBest_;
    return o;
  }

  void searchPiece(Job job) {
    const Unit* unit = &units_[job.unit];
    int k = job.piece;
    phase1Length_ = unit->length;
    const Orientation& o = orientations_[at(unit->orientation)];
    beginOrientation(o);
    fixed_ = unit->split;
    for (int depth = fixed_ - 1; depth >= 0; --depth) {
      const int index = k % kFaceTurns;
      k /= kFaceTurns;
      // Phase 1's last turn is tried in the orientation's order.
      firstTurns_[at(depth)] = static_cast<std::uint8_t>(
          depth == phase1Length_ - 1 ? o.turnOrder[at(index)] : index);
    }
    phase1(o.twist, o.flip, o.slice, o.distance, 0, kNoFace);
  }

  // True when this job's outcome is no longer wanted: the answer is
  // settled, or a piece before it found a solution and it has spent its
  // tail's share.
  bool abandoned() const {
    if (lastWanted_ == nullptr) return false;
    if (job_ > lastWanted_->load(std::memory_order_relaxed)) return true;
    return job_ > firstSolved_->load(std::memory_order_relaxed) &&
           nodes_ > options_.tailPieceEffort;
  }

  // Solutions of at most total turns, phase 1 ever longer, in turn in each
  // orientation from first to before end; true when the effort ran out.
  bool searchUpTo(int total, int first, int end) {
    total_ = total;
    for (int length = 0; length <= totalBound(); ++length) {
      phase1Length_ = length;
      for (int i = first; i < end; ++i) {
        const Orientation& o = orientations_[at(i)];
        beginOrientation(o);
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
  // distance from phase 2's group (below the orientation itself, with the
  // tables built at start, 9 means 9 or more); a child's is one less, the
  // same or one more, which its entry modulo 3 tells. The children's
  // entries are asked for all at once before any is looked at, and their
  // classes before those, so that the processor fetches them from memory
  // side by side. The children counted are those the bound lets through
  // within kPhase1NearMost turns of the group (SearchTuning).
  bool phase1(int twist, int flip, int slice, int distance, int depth,
              int lastFace) {
    const int remaining = phase1Length_ - depth;
    if (remaining == 0) {
      if (distance == 0) startPhase2(kNoFace);
      return false;
    }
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
    const bool onlyOne = depth < fixed_;
    const int from = onlyOne ? firstTurns_[at(depth)] : 0;
    for (int turn = from; turn < (onlyOne ? from + 1 : kFaceTurns); ++turn) {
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
    tried_ += childCount;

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
      if (childDistance <= kPhase1NearMost) ++nodes_;
      passingDistance[at(count)] = static_cast<std::int8_t>(childDistance);
      passing[at(count++)] = static_cast<std::uint8_t>(turn);
    }
    if (nodes_ > limit_ || abandoned()) return true;
    // Phase 2's corners and middle layer after each turn, and their rows of
    // the move tables asked for, which the children read.
    const std::uint16_t* cornerTurn =
        &tables_.cornerMove[at(corners_[at(depth)] * kFaceTurns)];
    const std::uint16_t* middleTurn =
        &tables_.groupMove[at(middles_[at(depth)] * kFaceTurns)];
    std::array<std::uint16_t, kFaceTurns> passingCorner{};
    std::array<std::uint16_t, kFaceTurns> passingMiddle{};
    for (int i = 0; i < count; ++i) {
      const int turn = passing[at(i)];
      passingCorner[at(i)] = cornerTurn[turn];
      passingMiddle[at(i)] = middleTurn[turn];
      if (fetchAhead) {
        prefetch(&tables_.cornerMove[passingCorner[at(i)] * kFaceTurns]);
        prefetch(&tables_.groupMove[passingMiddle[at(i)] * kFaceTurns]);
      }
    }
    for (int i = 0; i < count; ++i) {
      const int turn = passing[at(i)];
      setPhase1Turn(depth, turn);
      corners_[at(depth + 1)] = passingCorner[at(i)];
      middles_[at(depth + 1)] = passingMiddle[at(i)];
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

  // The edges' numbers after the turns up to depth stay known.
  void setPhase1Turn(int depth, int turn) {
    path_[at(depth)] = static_cast<std::uint8_t>(turn);
    edgesKnown_ = std::min(edgesKnown_, depth);
  }

  // Phase 2's numbers before the first turn.
  void beginOrientation(const Orientation& o) {
    orientation_ = &o;
    corners_[0] = o.corner;
    middles_[0] = o.middle;
    tops_[0] = o.top;
    bottoms_[0] = o.bottom;
    edgesKnown_ = 0;
  }

  // Phase 1 ends with a quarter turn of Front, Back, Left or Right: a turn
  // that phase 2 could make would have reached the group one turn earlier,
  // where a shorter phase 1 ends.
  bool lastPhase1Turn(int twist, int flip, int slice, int depth, int lastFace) {
    for (const int turn : orientation_->turnOrder) {
      if (depth < fixed_ && turn != firstTurns_[at(depth)]) continue;
      const int face = faceOfTurn(turn);
      if ((options_.quarterTurnEnds &&
           (face < static_cast<int>(Face::kF) || turn % 3 == 1)) ||
          !mayFollow(face, lastFace)) {
        continue;
      }
      if (reducesBySymmetry() && symmetriesAfter(depth, turn) < 0) {
        continue;
      }
      ++tried_;
      const Phase1Tables& p = tables_.phase1;
      if (p.twistMove[at(twist * kFaceTurns + turn)] != 0 ||
          p.sliceMove[at(slice * kFaceTurns + turn)] != 0 ||
          p.flipMove[at(flip * kFaceTurns + turn)] != 0) {
        continue;
      }
      // A phase 1 end is a node at distance 0 that the bound lets through.
      if (++nodes_ > limit_) return true;
      setPhase1Turn(depth, turn);
      corners_[at(depth + 1)] =
          tables_.cornerMove[at(corners_[at(depth)] * kFaceTurns + turn)];
      middles_[at(depth + 1)] =
          tables_.groupMove[at(middles_[at(depth)] * kFaceTurns + turn)];
      startPhase2(face);
    }
    return false;
  }

  // The longest total a new solution may have: shorter than the best so
  // far, or as long when it takes fewer nine moves.
  int totalBound() const { return std::min(total_, best_.length); }

  // Phase 2's search after the phase 1 turns. Phase 1 worked out the
  // corners and the middle layer turn by turn; the edges, needed only when
  // those pass, are found here from those after the turns before, which
  // the previous phase 1 end shared as far as it could.
  //
  // Kept out of line: inlined into phase1, g++ 12 warns of indices it
  // cannot rule out, and it runs once per phase 1 end, not per node.
#if defined(__GNUC__)
  __attribute__((noinline))
#endif
  void
  startPhase2(int lastFace) {
    const std::uint16_t* groupMove = tables_.groupMove.data();
    const int corner = corners_[at(phase1Length_)];
    const int middle = middles_[at(phase1Length_)];
    const int most = totalBound() - phase1Length_;
    if (tables_.cornerMiddleDistance(corner, middle) > most) return;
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
    if (cornerDistance(corner, topSet, middle) > most) return;
    ++phase2Searches_;
    // A solution found on the way shortens the lengths still worth trying.
    for (int length = phase2Estimate(corner, edge, topSet, middle);
         length <= totalBound() - phase1Length_; ++length) {
      phase2Length_ = phase1Length_ + length;
      phase2(corner, edge, topSet, middle, phase1Length_, lastFace);
    }
  }

  int phase2Estimate(int corner, int edge, int topSet, int middle) const {
    return std::max(cornerDistance(corner, topSet, middle),
                    tables_.edgeMiddleDistance(edge, middle));
  }

  // The corners' table's distance: with Top's slots, or without them.
  int cornerDistance(int corner, int topSet, int middle) const {
    if (options_.cornerTopMiddlePruning) {
      return tables_.cornerTopMiddleDistance(corner, topSet, middle);
    }
    const int d = tables_.cornerMiddleDistance(corner, middle);
    return cornerTopPrunes()
               ? std::max(d, tables_.cornerTopDistance(corner, topSet))
               : d;
  }

  // Phase 2 pruned by the corners and Top's slots table as well.
  bool cornerTopPrunes() const {
    return options_.cornerTopPruning && !options_.cornerTopMiddlePruning &&
           !tables_.cornerTopDepth.empty();
  }

  // The corners' table's entry for the corners, Top's slots and middle,
  // and its distance: with Top's slots, or without them.
  std::size_t cornerEntry(int corner, int topSet, int middle) const {
    if (options_.cornerTopMiddlePruning) {
      return tables_.cornerTopMiddleEntry(corner, topSet, middle);
    }
    const int packed = tables_.cornerClasses.classAndSymmetry[at(corner)];
    return static_cast<std::size_t>(packed / kSymmetries) * kGroupOrders +
           tables_.middleConjugate[at(middle * kSymmetries +
                                      packed % kSymmetries)];
  }
  const std::uint8_t* cornerEntryByte(std::size_t entry) const {
    return options_.cornerTopMiddlePruning
               ? &tables_.cornerTopMiddleDepth[entry / 2]
               : &tables_.cornerMiddleDepth[entry];
  }
  int cornerEntryDistance(std::size_t entry) const {
    return options_.cornerTopMiddlePruning
               ? cornerTopMiddleOf(tables_.cornerTopMiddleDepth, entry)
               : tables_.cornerMiddleDepth[entry];
  }

  // Every solution of exactly phase2Length_ turns below the node, each
  // given to found(). Phase 2's nodes are not counted (SearchTuning), so a
  // phase 2 search runs to its end. As in phase 1, the children's corner
  // classes, then their entries of the corners' table, are asked for
  // before any is looked at.
  void phase2(int corner, int edge, int topSet, int middle, int depth,
              int lastFace) {
    const int remaining = phase2Length_ - depth;
    if (remaining == 0) {
      if (corner == 0 && edge == 0 && middle == 0) found(depth);
      return;
    }
    const bool fetchAhead = options_.fetchAhead;
    const bool cornerTop = cornerTopPrunes();
    std::array<std::uint8_t, kPhase2Turns> children;
    std::array<std::uint16_t, kPhase2Turns> childCorner;
    std::array<std::uint8_t, kPhase2Turns> childTop;
    std::array<std::uint8_t, kPhase2Turns> childMiddle;
    std::array<std::size_t, kPhase2Turns> entry;
    int count = 0;
    for (const int k : orientation_->phase2Order) {
      const int turn = kPhase2TurnIndex[at(k)];
      if (!mayFollow(faceOfTurn(turn), lastFace)) continue;
      const auto c = at(count++);
      children[c] = static_cast<std::uint8_t>(k);
      childCorner[c] = tables_.cornerMove[at(corner * kFaceTurns + turn)];
      childMiddle[c] = static_cast<std::uint8_t>(
          tables_.middleMove[at(middle * kPhase2Turns + k)]);
      childTop[c] = tables_.topSetMove[at(topSet * kPhase2Turns + k)];
      if (fetchAhead) {
        prefetch(&tables_.cornerClasses.classAndSymmetry[childCorner[c]]);
      }
    }
    for (int i = 0; i < count; ++i) {
      const auto c = at(i);
      entry[c] = cornerEntry(childCorner[c], childTop[c], childMiddle[c]);
      if (fetchAhead) prefetch(cornerEntryByte(entry[c]));
    }
    for (int i = 0; i < count; ++i) {
      const auto c = at(i);
      const int k = children[c];
      const int turn = kPhase2TurnIndex[at(k)];
      ++phase2Nodes_;
      ++tried_;
      if (cornerEntryDistance(entry[c]) >= remaining) continue;
      if (cornerTop &&
          tables_.cornerTopDistance(childCorner[c], childTop[c]) >= remaining) {
        continue;
      }
      const int e = tables_.edgeMove[at(edge * kPhase2Turns + k)];
      const int m = childMiddle[c];
      if (tables_.edgeMiddleDistance(e, m) >= remaining) continue;
      path_[at(depth)] = static_cast<std::uint8_t>(turn);
      phase2(childCorner[c], e, childTop[c], m, depth + 1, faceOfTurn(turn));
    }
  }

  // True when a is better than b: shorter, or as long in fewer nine moves.
  // The writings are worked out only when two solutions are as long.
  static bool better(Solution& a, Solution& b) {
    if (a.length != b.length) return a.length < b.length;
    return a.length <= kLongest && fewestNineMovesOf(a) < fewestNineMovesOf(b);
  }

  // Keeps the solution in the path where it is better than the best so
  // far; the first one found starts the last stretch of the job's effort.
  void found(int length) {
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
    if (firstAt_ < 0) {
      firstAt_ = nodes_;
      firstPhase1_ = phase1Length_;
      if (job_ == 0) {
        limit_ = std::min(limit_, nodes_ + options_.fewerMovesEffort);
      } else {
        // A piece goes on as far as either use of its outcome needs.
        limit_ = std::max(nodes_ + options_.fewerMovesEffort,
                          options_.tailPieceEffort);
        if (firstSolved_ != nullptr) {
          int seen = firstSolved_->load(std::memory_order_relaxed);
          while (job_ < seen && !firstSolved_->compare_exchange_weak(
                                    seen, job_, std::memory_order_relaxed)) {
          }
        }
      }
    }
    if (better(s, best_)) best_ = s;
    if (nodes_ <= firstAt_ + options_.fewerMovesEffort &&
        better(s, firstBest_)) {
      firstBest_ = s;
    }
    if (nodes_ <= options_.tailPieceEffort && better(s, tailBest_)) {
      tailBest_ = s;
    }
  }

  const SearchTables& tables_;
  const SearchTuning options_;
  const int maxTurns_;
  std::array<Orientation, kOrientations> orientations_{};
  int orientationCount_ = 0;
  const Orientation* orientation_ = nullptr;
  // The start's orientation and effort, and the main search's effort.
  int start_ = 0;
  std::int64_t startLimit_ = 0;
  std::int64_t pieceLimit_ = 0;
  int total_ = 0;
  int phase1Length_ = 0;
  int phase2Length_ = 0;
  // The piece searched: its first fixed_ turns, the only ones tried there.
  int fixed_ = 0;
  std::array<std::uint8_t, 2> firstTurns_{};
  std::int64_t nodes_ = 0;
  std::int64_t tried_ = 0;
  std::int64_t phase2Nodes_ = 0;
  std::int64_t phase2Searches_ = 0;
  std::int64_t limit_ = 0;
  std::array<Unit, kMostUnits> units_{};
  int unitCount_ = 0;
  int jobCount_ = 1;
  // The job searched, and the search's shared signals to it (see
  // abandoned()); none when the search is not in jobs.
  int job_ = 0;
  const std::atomic<int>* lastWanted_ = nullptr;
  std::atomic<int>* firstSolved_ = nullptr;
  // The job's first solution: the node at which it was found (-1 before)
  // and its phase 1's length.
  std::int64_t firstAt_ = -1;
  int firstPhase1_ = 0;
  // The job's best solution, its best up to fewerMovesEffort nodes after
  // its first, and its best of its first tailPieceEffort nodes.
  Solution best_;
  Solution firstBest_;
  Solution tailBest_;
  SearchCounts counts_;
  std::array<std::uint8_t, kLongest> path_{};
  std::array<std::uint16_t, kLongest> blockKeptBy_{};
  // Phase 2's numbers after the first i turns of the path: the corners
  // and middle layer up to the depth phase 1 is at, Top's and Bottom's
  // edges up to edgesKnown_.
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
