#include "solve/workers.h"

#include <chrono>

namespace vestrel::solve {
namespace {

// How long a thread that waits keeps looking before it sleeps: a helper
// between two solves, the calling thread for the helpers to finish. A
// sleeping thread wakes tens to hundreds of microseconds after it is
// called, as long as a typical solve (docs/solve.md); looking yields the
// core to any thread that needs it.
constexpr auto kLookFor = std::chrono::milliseconds(1);

// Calls ready() until it is true or kLookFor has passed; true when ready.
// With more threads than the machine runs at once, a thread that looks
// would hold a core that another needs, so it looks not at all.
template <typename Ready>
bool lookAWhile(bool look, Ready ready) {
  if (!look) return ready();
  const auto until = std::chrono::steady_clock::now() + kLookFor;
  for (int i = 0;; ++i) {
    if (ready()) return true;
    if (i % 64 == 63 && std::chrono::steady_clock::now() > until) return false;
    std::this_thread::yield();
  }
}

}  // namespace

Workers::Workers(int threads) : look_(threads <= machineThreads()) {
  for (int w = 1; w < threads; ++w) {
    helpers_.emplace_back([this, w] { serve(w); });
  }
}

Workers::~Workers() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    closing_.store(true);
  }
  wake_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void Workers::run(const std::function<void(int)>& job) {
  if (helpers_.empty()) {
    job(0);
    return;
  }
  job_ = &job;
  running_.store(static_cast<int>(helpers_.size()));
  round_.fetch_add(1);
  // A helper that found no new round under the lock is asleep before the
  // lock is free again, so the call below wakes it.
  { const std::lock_guard<std::mutex> lock(mutex_); }
  wake_.notify_all();
  job(0);
  const auto finished = [this] { return running_.load() == 0; };
  if (!lookAWhile(look_, finished)) {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, finished);
  }
  job_ = nullptr;
}

void Workers::serve(int worker) {
  unsigned long seen = 0;
  for (;;) {
    const auto woken = [&] { return closing_.load() || round_.load() != seen; };
    if (!lookAWhile(look_, woken)) {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, woken);
    }
    if (closing_.load()) return;
    seen = round_.load();
    (*job_)(worker);
    if (running_.fetch_sub(1) == 1) {
      { const std::lock_guard<std::mutex> lock(mutex_); }
      done_.notify_one();
    }
  }
}

int Workers::machineThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

}  // namespace vestrel::solve
