#pragma once
// The engine context: the world, store, services, random source and log that game code
// reaches through the accessors (World::Current(), ActiveStore(), Services::Get(),
// Random::*, Log). A ContextScope installs one for its lifetime; scopes nest and must end
// in reverse order. An out-of-order end is reported as an error and unlinked, so the
// current context never points at a scope, world or store that is gone.
#include <cstdint>

namespace aq {

class Engine;
class LogBook;
class RandomSource;
class Services;
class Store;
class World;

struct EngineContext {
  World* world = nullptr;
  Store* store = nullptr;
  Services* services = nullptr;
  RandomSource* random = nullptr;
  LogBook* log = nullptr;
  Engine* engine = nullptr;  // the owner, when an Engine installed it
};

class ContextScope {
 public:
  /// Installs ctx as the current context until this scope ends.
  explicit ContextScope(const EngineContext& ctx);
  ~ContextScope();
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

  /// The installed context; changes take effect at once (e.g. a world made after the scope).
  [[nodiscard]] EngineContext& context() { return ctx_; }
  /// True while this scope is the innermost one.
  [[nodiscard]] bool IsCurrent() const;

 private:
  EngineContext ctx_;
  ContextScope* outer_ = nullptr;
};

/// The innermost installed context, or nullptr when none is installed.
[[nodiscard]] EngineContext* CurrentContext();

}  // namespace aq
