/*
 * Checks a cache that builds a value per name at most once, either on a background worker or on
 * the thread that asks first. The builders count their calls, and promises hold the worker at a
 * known point, so the meeting of worker and caller does not depend on timing. A test waits for the
 * background work to finish, or stops it, before it judges what the worker left behind.
 */
#include "platform/core/build_once.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace aq {
namespace {

// A builder that counts its calls per name; "none" has no value, "boom" throws once.
struct CountingBuilder {
  // Guards the counts, because the worker and the asking thread may both be in the builder at
  // once.
  std::mutex mutex;
  std::map<std::string, int> calls;
  // Atomic, so that exchange lets exactly one call see true and throw; setting it again arms one
  // more throw.
  std::atomic<bool> boomThrows{true};

  // The returned function points back to this object, so the counter must be declared before the
  // BuildOnce that uses it and outlive its worker.
  BuildOnce<std::string>::Builder Fn() {
    return [this](const std::string& name) -> std::optional<std::string> {
      {
        // The lock covers the counting only, so builds of different names do not hold each other
        // up.
        std::lock_guard lock(mutex);
        ++calls[name];
      }
      if (name == "none") return std::nullopt;
      if (name == "boom" && boomThrows.exchange(false)) throw std::runtime_error("boom");
      return "value of " + name;
    };
  }
  int Calls(const std::string& name) {
    std::lock_guard lock(mutex);
    // Asking for a name that was never built inserts it with a count of 0.
    return calls[name];
  }
};

TEST(BuildOnce, BuildsEachNameOnceWhetherTheWorkerOrACallerGetsThereFirst) {
  CountingBuilder counter;
  BuildOnce<std::string> values(counter.Fn());
  const std::vector<std::string> names{"a", "b", "c", "d", "e", "f", "g", "h"};
  // The worker takes the list while the loop below asks from its far end, so the two are likely to
  // meet somewhere in between.
  values.BuildInBackground(names);
  // Asking while the worker runs: each answer is right, whoever built it.
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    const auto v = values.Get(*it);
    ASSERT_NE(v, nullptr) << *it;
    EXPECT_EQ(*v, "value of " + *it);
  }
  values.WaitForBackground();
  for (const std::string& n : names) EXPECT_EQ(counter.Calls(n), 1) << n << " was built more than once";
  EXPECT_EQ(values.ReadyCount(), names.size());
  EXPECT_EQ(values.Names(), names);

  // A name without a value is remembered as such and not built again.
  EXPECT_EQ(values.Get("none"), nullptr);
  EXPECT_EQ(values.Get("none"), nullptr);
  EXPECT_EQ(counter.Calls("none"), 1);
  // A name known to have no value does not count as ready.
  EXPECT_EQ(values.ReadyCount(), names.size());
}

TEST(BuildOnce, ACallerWaitsForTheValueTheWorkerIsBuilding) {
  std::promise<void> started, release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> calls{0};
  BuildOnce<std::string> values([&](const std::string& name) -> std::optional<std::string> {
    // Only the first call blocks. If Get wrongly built the value itself, that second call would
    // return at once and show in the count instead of hanging the test.
    if (calls++ == 0) {
      started.set_value();
      released.wait();
    }
    return name + "!";
  });
  values.BuildInBackground({"slow"});
  started.get_future().wait();  // the worker holds "slow" now
  EXPECT_FALSE(values.IsReady("slow"));
  // Get blocks this thread until the worker is done, so another thread has to let the worker go.
  std::thread releaser([&] { release.set_value(); });
  const auto v = values.Get("slow");
  releaser.join();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(*v, "slow!");
  EXPECT_EQ(calls.load(), 1) << "the caller built the value the worker was on";
}

TEST(BuildOnce, PutWinsOverABuildInProgressAndHoldersKeepTheOldValue) {
  std::promise<void> started, release;
  std::shared_future<void> released = release.get_future().share();
  BuildOnce<std::string> values([&](const std::string&) -> std::optional<std::string> {
    started.set_value();
    released.wait();
    return std::string("built");
  });
  values.BuildInBackground({"x"});
  started.get_future().wait();
  values.Put("x", "put");
  // The worker is still held here, so a Get that waited for the build would never return.
  const auto held = values.Get("x");  // ready at once: the put value
  release.set_value();
  // Without this wait the next check could run before the worker had delivered its late result,
  // and would prove nothing.
  values.WaitForBackground();
  EXPECT_EQ(*values.Get("x"), "put") << "the worker's late result replaced a stored value";

  values.Put("x", "again");
  // The value handed out earlier is shared with its holder, so a later Put replaces what the cache
  // gives out, not what the holder sees.
  EXPECT_EQ(*held, "put");
  EXPECT_EQ(*values.Get("x"), "again");
}

TEST(BuildOnce, AThrowingBuildLeavesTheNameToBeTriedAgain) {
  CountingBuilder counter;
  BuildOnce<std::string> values(counter.Fn());
  EXPECT_THROW((void)values.Get("boom"), std::runtime_error);
  EXPECT_FALSE(values.IsReady("boom"));
  ASSERT_NE(values.Get("boom"), nullptr);
  // Two calls: the one that threw and the one that succeeded. The failure was not stored as a
  // missing value.
  EXPECT_EQ(counter.Calls("boom"), 2);

  // On the worker the error is swallowed and the next name still gets built.
  counter.boomThrows = true;
  BuildOnce<std::string> background(counter.Fn());
  background.BuildInBackground({"boom", "after"});
  background.WaitForBackground();
  EXPECT_FALSE(background.IsReady("boom"));
  EXPECT_TRUE(background.IsReady("after"));
  // The worker's attempt used up the single throw, so this call builds the value on the asking
  // thread.
  EXPECT_EQ(*background.Get("boom"), "value of boom");
}

TEST(BuildOnce, StopEndsTheWorkerAfterItsCurrentValue) {
  std::atomic<int> calls{0};
  auto values = std::make_unique<BuildOnce<int>>([&](const std::string&) -> std::optional<int> {
    // Makes the full list take at least a second, so a worker that ignored Stop would be far from
    // done when the count is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ++calls;
  });
  std::vector<std::string> many;
  for (int i = 0; i < 1000; ++i) many.push_back(std::to_string(i));
  values->BuildInBackground(many);
  values->Stop();
  // The count can be read as final because Stop has ended the worker by the time it returns.
  const int built = calls.load();
  EXPECT_LT(built, 1000) << "the worker went on through its list after Stop";
  values->BuildInBackground({"late"});  // refused after Stop
  values.reset();                       // nothing left to join
  EXPECT_EQ(calls.load(), built);
}

}  // namespace
}  // namespace aq
