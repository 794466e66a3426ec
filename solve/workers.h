#pragma once
// Threads that search one position together: the one place of vestrel-solve
// that makes threads.
//
// A set of N workers is the calling thread and N - 1 helper threads made
// when the set is made and kept, waiting, until it is destroyed, so a solve
// costs no thread start; a helper looks for the next solve for a moment
// before it sleeps, so solves in a row cost no wake-up either (when the
// machine runs as many threads at once). A set of one makes no thread at all:
// the solver searches on the calling thread alone, which is what a build
// without threads (a page's WebAssembly) needs.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vestrel::solve {

class Workers {
 public:
  // threads below 1 count as 1.
  explicit Workers(int threads);
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  int count() const { return static_cast<int>(helpers_.size()) + 1; }

  // Runs job(w) for every worker w from 0 to count() - 1 side by side, 0 on
  // the calling thread, and returns when all have returned. One run at a
  // time.
  void run(const std::function<void(int)>& job);

  // The threads the machine runs at once, at least 1.
  static int machineThreads();

 private:
  void serve(int worker);

  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  // Set before round_ changes, read by the helpers after they see it
  // change.
  const std::function<void(int)>* job_ = nullptr;
  std::atomic<unsigned long> round_{0};
  std::atomic<int> running_{0};
  std::atomic<bool> closing_{false};
  // Whether a waiting thread looks before it sleeps: only when every thread
  // has a core of its own.
  const bool look_;
};

}  // namespace vestrel::solve
