// The solver's threads: every worker runs every round exactly once, whether
// the rounds come back to back (the helpers still looking for the next one)
// or after a pause long enough for them to sleep, and with more threads
// than the machine runs at once (the helpers sleep at once). A wake-up lost
// would hang the test; a round run twice or missed fails it.

#include "solve/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace vestrel::solve {
namespace {

TEST(Workers, RunEveryWorkerOnceARoundWithOrWithoutPausesBetweenRounds) {
  struct Case {
    int threads;
    std::chrono::milliseconds pause;
  };
  const int many = Workers::machineThreads() + 2;
  const Case cases[] = {{1, std::chrono::milliseconds(0)},
                        {2, std::chrono::milliseconds(0)},
                        {2, std::chrono::milliseconds(5)},
                        {many, std::chrono::milliseconds(0)},
                        {many, std::chrono::milliseconds(5)}};
  for (const Case& c : cases) {
    Workers workers(c.threads);
    ASSERT_EQ(workers.count(), c.threads);
    for (int round = 0; round < 30; ++round) {
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.threads));
      workers.run([&](int w) { ++runs.at(static_cast<std::size_t>(w)); });
      for (int w = 0; w < c.threads; ++w) {
        EXPECT_EQ(runs[static_cast<std::size_t>(w)].load(), 1)
            << c.threads << " threads, pause " << c.pause.count()
            << " ms, round " << round << ", worker " << w;
      }
      std::this_thread::sleep_for(c.pause);
    }
  }
}

}  // namespace
}  // namespace vestrel::solve
