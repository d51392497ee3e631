#pragma once
// Values by name, each built at most once: by a background worker working through a list,
// or by the first caller that asks for it. A caller asking for a value the worker is
// building waits for just that value; the worker never holds up a value it has not begun.
// The owner's thread calls every member; the builder also runs on the worker.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace aq {

/// Gives the calling thread a lower scheduling priority, so a busy worker leaves the cores
/// to the frame loop first; does nothing where the system does not allow it.
void LowerThisThreadPriority();

template <class T>
class BuildOnce {
 public:
  /// Makes the value of a name, nullopt when the name has none. It runs on the worker as
  /// well as on callers, so it must be safe to call from two threads at once.
  using Builder = std::function<std::optional<T>(const std::string& name)>;

  explicit BuildOnce(Builder build) : build_(std::move(build)) {}
  /// Stops the worker after the value it is building and waits for it.
  ~BuildOnce() { Stop(); }
  BuildOnce(const BuildOnce&) = delete;
  BuildOnce& operator=(const BuildOnce&) = delete;

  /// The value of the name: ready already, waited for while the worker builds it, or built
  /// now on this thread. nullptr when the builder has none. A value stays alive while
  /// anyone holds it, even after Put replaces it.
  [[nodiscard]] std::shared_ptr<const T> Get(std::string_view name) {
    std::unique_lock lock(mutex_);
    for (;;) {
      auto it = entries_.find(name);
      if (it == entries_.end()) break;
      if (it->second.ready) return it->second.value;
      changed_.wait(lock);  // the worker is building it (or a builder threw: the entry goes)
    }
    return BuildLocked(std::string(name), lock);
  }

  /// Stores a value, replacing one of that name; a build of it in progress is discarded.
  void Put(std::string name, T value) {
    std::lock_guard lock(mutex_);
    Entry& e = entries_[std::move(name)];
    e.value = std::make_shared<const T>(std::move(value));
    e.ready = true;
    ++e.generation;
    changed_.notify_all();
  }

  /// True when the value is ready without building or waiting.
  [[nodiscard]] bool IsReady(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.ready;
  }

  /// Number of names whose value is ready and not empty.
  [[nodiscard]] std::size_t ReadyCount() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& [name, e] : entries_)
      if (e.ready && e.value) ++n;
    return n;
  }

  /// Names that have an entry (ready, or being built), sorted.
  [[nodiscard]] std::vector<std::string> Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, e] : entries_) names.push_back(name);
    return names;
  }

  /// Has one worker thread build these names in order (those not begun yet); names given
  /// while it runs join its list. Does nothing after Stop.
  void BuildInBackground(std::vector<std::string> names) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    for (std::string& n : names) queue_.push_back(std::move(n));
    if (!working_) {
      if (worker_.joinable()) worker_.join();  // the last list is done; its thread has ended
      working_ = true;
      worker_ = std::thread([this] { Work(); });
    }
  }

  /// Waits until the worker has worked through its list.
  void WaitForBackground() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !working_; });
  }

  /// Ends the worker after its current value and joins it; later lists are refused.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      queue_.clear();
    }
    if (worker_.joinable()) worker_.join();
  }

 private:
  struct Entry {
    std::shared_ptr<const T> value;
    bool ready = false;
    unsigned generation = 0;
  };

  // Claims the name, builds it with the lock released and publishes the value, unless a Put
  // came first. Returns the entry's value.
  std::shared_ptr<const T> BuildLocked(std::string name, std::unique_lock<std::mutex>& lock) {
    Entry& claimed = entries_[name];
    const unsigned generation = claimed.generation;
    lock.unlock();
    std::optional<T> built;
    try {
      built = build_(name);
    } catch (...) {
      lock.lock();  // held again for the caller, as on the way out below
      entries_.erase(name);  // a later Get tries again
      changed_.notify_all();
      throw;
    }
    lock.lock();
    Entry& e = entries_[name];  // std::map keeps the entry where it was
    if (!e.ready && e.generation == generation) {
      if (built) e.value = std::make_shared<const T>(std::move(*built));
      e.ready = true;
    }
    changed_.notify_all();
    return e.value;
  }

  void Work() {
    LowerThisThreadPriority();
    std::unique_lock lock(mutex_);
    while (!stopping_ && !queue_.empty()) {
      std::string name = std::move(queue_.front());
      queue_.pop_front();
      if (entries_.find(name) != entries_.end()) continue;
      try {
        (void)BuildLocked(std::move(name), lock);
      } catch (...) {
        // The value is left unbuilt (the lock is held again); whoever asks for it builds it
        // and sees the error.
      }
    }
    working_ = false;
    changed_.notify_all();
  }

  Builder build_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::deque<std::string> queue_;
  std::thread worker_;
  bool working_ = false;
  bool stopping_ = false;
};

}  // namespace aq
