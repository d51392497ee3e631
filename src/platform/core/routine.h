#pragma once
// Timed routines as C++20 coroutines. A behaviour starts one with StartCoroutine; it
// runs until its first wait at once, then the world resumes it after the wait, in step 5
// of the frame. Waits are in scaled game time, so they stall while the time scale is 0.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace aq {

struct RoutineWait {
  enum class Kind { None, Seconds, RealSeconds, NextFrame, Until };
  Kind kind = Kind::None;
  double until = 0;                   // game time (or real time) to resume at
  std::uint64_t frame = 0;            // frame after which NextFrame resumes
  std::function<bool()> condition;    // Until: resume when true
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  /// Gives up ownership of the coroutine frame (the world takes it).
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

/// co_await WaitForSeconds(s): resume after s seconds of scaled game time.
struct WaitForSeconds {
  // Spelled out so WaitForSeconds(s) also builds where aggregates take no parentheses (clang 14).
  constexpr WaitForSeconds(float s = 0) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// co_await WaitForSecondsRealtime(s): resume after s seconds of unscaled time.
struct WaitForSecondsRealtime {
  constexpr WaitForSecondsRealtime(float s = 0) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// co_await NextFrame(): resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// co_await WaitUntil(cond): resume in the first frame in which cond() is true.
/// The condition moves into the routine when it suspends; keep the awaitable in a named
/// local when the condition owns resources (some compilers mishandle owning temporaries
/// of a co_await whose routine is destroyed while suspended).
struct WaitUntil {
  mutable std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace aq
