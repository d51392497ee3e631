#include "platform/core/world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine_context.h"
#include "platform/core/fatal.h"
#include "platform/core/list_compaction.h"
#include "platform/core/log.h"

namespace aq {
namespace {

// Bits of behaviourWork_ beside the behaviour's frame hooks: set when a routine or a delayed
// call is added, cleared by the pass that finds the behaviour's list empty.
constexpr std::uint8_t kMayHaveRoutines = 8;
constexpr std::uint8_t kMayHaveInvokes = 16;
static_assert(((kMayHaveRoutines | kMayHaveInvokes) & Behaviour::kAllFrameHooks) == 0);

}  // namespace

World::World() = default;

World::~World() {
  // Tear down without callbacks into game code that might reach a half-gone world:
  // OnDisable/OnDestroy still run, in creation order, children first.
  for (GameObject* go : RootObjects(kPersistentScene)) DestroyNow(go);
  for (auto& o : objects_)
    if (o && !o->transform()->parent()) DestroyNow(o.get());
  objects_.clear();
}

World& World::Current() {
  if (World* w = CurrentOrNull()) return *w;
  Fatal("No world: game code ran before an engine started (create an Engine or a ContextScope first)");
}

World* World::CurrentOrNull() {
  EngineContext* ctx = CurrentContext();
  return ctx ? ctx->world : nullptr;
}

// ---------------------------------------------------------------------------
// Frame

void World::Tick(float realDt) {
  if (!std::isfinite(realDt) || realDt < 0) realDt = 0;
  time.unscaledDeltaTime = realDt;
  time.deltaTime = realDt * time.timeScale;
  time.unscaledTime += realDt;
  time.time += time.deltaTime;
  ++time.frameCount;

  for (System* s : SystemsSnapshot()) s->InputSample();
  RunStarts();
  RunFixedSteps();

  for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    if ((behaviourWork_[i] & Behaviour::kUpdateHook) == 0) continue;
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->Update();
  }
  for (System* s : SystemsSnapshot()) s->AfterUpdate();

  RunDelayedCalls();
  RunRoutines();

  for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    if ((behaviourWork_[i] & Behaviour::kLateUpdateHook) == 0) continue;
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
  }
  for (System* s : SystemsSnapshot()) s->AfterLateUpdate();
  for (System* s : SystemsSnapshot()) s->Render();

  EndOfFrame();
}

const std::vector<System*>& World::SystemsSnapshot() {
  // A copy, since a hook may add or remove systems; kept, so a frame allocates nothing.
  systemsSnapshot_.assign(systems_.begin(), systems_.end());
  return systemsSnapshot_;
}

void World::RunStarts() {
  // Start can create objects whose Start must also run before their first Update.
  // The two queues trade buffers, so a frame with starts keeps both capacities.
  while (!startQueue_.empty()) {
    startBatch_.swap(startQueue_);
    for (Handle h : startBatch_) {
      if (auto* b = static_cast<Behaviour*>(Object::Lookup(h))) StartNow(b);
    }
    startBatch_.clear();
  }
}

bool World::StartNow(Behaviour* b) {
  if (!b || !b->isActiveAndEnabled() || b->IsDying()) return false;
  if (b->started_) return true;
  b->started_ = true;
  b->Start();
  return Object::Lookup(b->GetHandle()) == b && b->isActiveAndEnabled();
}

void World::RunFixedSteps() {
  const float dt = time.fixedDeltaTime > 0 ? time.fixedDeltaTime : 0.02f;
  time.fixedAccumulator += time.deltaTime;
  int steps = 0;
  while (time.fixedAccumulator + 1e-7 >= dt) {
    time.fixedAccumulator -= dt;
    if (++steps > time.maxFixedStepsPerFrame) {
      time.fixedAccumulator = 0;  // too far behind: drop the rest instead of spiralling
      break;
    }
    time.inFixedStep = true;
    for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
      if ((behaviourWork_[i] & Behaviour::kFixedUpdateHook) == 0) continue;
      Behaviour* b = behaviours_[i];
      if (b && b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
    }
    for (System* s : SystemsSnapshot()) s->FixedStep(dt);
    time.inFixedStep = false;
  }
}

void World::RunDelayedCalls() {
  // Only calls scheduled before this pass run in it: a delay-0 call made by a delayed call
  // waits for the next frame, so the pass always ends.
  const std::uint64_t passMark = invokeSeq_;
  for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    if ((behaviourWork_[i] & kMayHaveInvokes) == 0) continue;
    Behaviour* b = behaviours_[i];
    if (!b || b->invokes_.empty()) {
      behaviourWork_[i] &= ~kMayHaveInvokes;
      continue;
    }
    for (std::size_t k = 0; k < b->invokes_.size(); ++k) {
      if (!b->isActiveAndEnabled()) break;
      auto& call = b->invokes_[k];
      if (call.dead || call.paused || call.seq > passMark || call.due > time.time) continue;
      // A copy, since the call may schedule more calls and move this one; the buffer is kept.
      invokeName_.assign(call.method);
      if (call.repeat) {
        call.due += std::max(call.rate, 0.001f);
        if (call.due <= time.time) call.due = time.time + std::max(call.rate, 0.001f);
      } else {
        call.dead = true;
      }
      b->CallMethod(invokeName_);  // destruction is deferred, so b stays valid
    }
    std::erase_if(b->invokes_, [](const auto& c) { return c.dead; });
    if (b->invokes_.empty()) behaviourWork_[i] &= ~kMayHaveInvokes;
  }
}

void World::RunRoutines() {
  for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    if ((behaviourWork_[i] & kMayHaveRoutines) == 0) continue;
    Behaviour* b = behaviours_[i];
    if (!b || b->routines_.empty()) {
      behaviourWork_[i] &= ~kMayHaveRoutines;
      continue;
    }
    for (std::size_t k = 0; k < b->routines_.size(); ++k) {
      auto& e = b->routines_[k];
      if (e.dead) continue;
      RoutineWait& w = e.handle.promise().wait;
      bool due = false;
      switch (w.kind) {
        case RoutineWait::Kind::None: due = true; break;
        case RoutineWait::Kind::Seconds: due = time.time >= w.until; break;
        case RoutineWait::Kind::RealSeconds: due = time.unscaledTime >= w.until; break;
        case RoutineWait::Kind::NextFrame: due = time.frameCount > w.frame; break;
        case RoutineWait::Kind::Until: due = !w.condition || w.condition(); break;
      }
      if (!due) continue;
      w = RoutineWait{};
      Routine::Handle h = e.handle;
      std::uint64_t id = e.id;
      e.running = true;
      h.resume();
      // The vector may have grown while the routine ran; find the entry again.
      for (auto& again : b->routines_)
        if (again.id == id) {
          again.running = false;
          if (h.done() || again.dead) {
            h.destroy();
            again.dead = true;
          }
          break;
        }
    }
    std::erase_if(b->routines_, [](const auto& e) { return e.dead; });
    if (b->routines_.empty()) behaviourWork_[i] &= ~kMayHaveRoutines;
  }
}

void World::EndOfFrame() {
  // Destroy what is due; a delayed destroy stays queued until its time.
  if (!pendingDestroy_.empty()) {
    destroyBatch_.swap(pendingDestroy_);
    for (Handle h : destroyBatch_) {
      Object* o = Object::Lookup(h);
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        if (go->destroyAt_ <= time.time) {
          DestroyNow(go);
        } else {
          pendingDestroy_.push_back(h);
        }
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (c->destroyAt_ <= time.time) {
          DestroyComponentNow(c);
        } else {
          pendingDestroy_.push_back(h);
        }
      }
    }
    destroyBatch_.clear();
  }
  for (System* s : SystemsSnapshot()) s->EndOfFrame();
  Compact();
}

void World::Compact() {
  if (WorthCompacting(objects_.size() - liveObjects_, objects_.size())) {
    std::erase_if(objects_, [](const auto& o) { return !o; });
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
  }
  if (WorthCompacting(behaviourHoles_, behaviours_.size())) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
      if (!behaviours_[i]) continue;
      behaviours_[kept] = behaviours_[i];
      behaviourWork_[kept] = behaviourWork_[i];
      behaviours_[kept]->listIndex_ = kept;
      ++kept;
    }
    behaviours_.resize(kept);
    behaviourWork_.resize(kept);
    behaviourHoles_ = 0;
  }
  // The type index drops the destroyed too, so spawning and destroying never grows it.
  byType_.CompactIfWorth();
}

// ---------------------------------------------------------------------------
// Objects

GameObject* World::CreateGameObject(std::string name, int sceneId) {
  auto go = std::make_unique<GameObject>(std::move(name));
  return AddToWorld(std::move(go), {}, sceneId);
}

std::unique_ptr<GameObject> World::NewDetachedObject(std::string name) {
  return std::make_unique<GameObject>(std::move(name));
}

GameObject* World::AddToWorld(std::unique_ptr<GameObject> root, std::vector<std::unique_ptr<GameObject>> descendants,
                              int sceneId) {
  if (!root) return nullptr;
  std::vector<DetachedTree> trees;
  trees.push_back({std::move(root), std::move(descendants)});
  return AddToWorld(std::move(trees), sceneId).front();
}

std::vector<GameObject*> World::AddToWorld(std::vector<DetachedTree> trees, int sceneId) {
  if (sceneId == 0) sceneId = activeSceneId;
  std::vector<GameObject*> roots, order;
  auto put = [&](std::unique_ptr<GameObject> go) {
    go->sceneId_ = sceneId;
    go->creationSeq_ = NextSeq();
    go->inWorld_ = true;
    go->worldIndex_ = objects_.size();
    byTag_.Add(go.get());
    for (auto& c : go->components_) IndexComponent(c.get());
    order.push_back(go.get());
    objects_.push_back(std::move(go));
    ++liveObjects_;
  };
  for (DetachedTree& t : trees) {
    if (!t.root) continue;
    roots.push_back(t.root.get());
    put(std::move(t.root));
    for (auto& d : t.descendants) put(std::move(d));
  }
  // Behaviours join the update list in creation order, active or not, so one activated
  // later still updates in scene-data order.
  for (GameObject* go : order)
    for (auto& c : go->components_)
      if (c->IsBehaviour()) RegisterBehaviour(static_cast<Behaviour*>(c.get()));
  // Active flags first, so Awake sees the final hierarchy state.
  for (GameObject* r : roots) {
    Transform* p = r->transform()->parent();
    r->UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
  }
  // Then Awake and OnEnable, once every tree is in the world. Handles guard against an
  // earlier Awake that destroyed or deactivated a later object.
  std::vector<Handle> handles;
  handles.reserve(order.size());
  for (GameObject* go : order) handles.push_back(go->GetHandle());
  for (Handle h : handles) {
    auto* go = static_cast<GameObject*>(Object::Lookup(h));
    if (!go || !go->activeInHierarchy() || go->IsDying()) continue;
    for (std::size_t i = 0; i < go->components_.size() && go->activeInHierarchy(); ++i)
      OnComponentAdded(go->components_[i].get());
  }
  return roots;
}

void World::RegisterBehaviour(Behaviour* b) {
  if (b->listIndex_ != static_cast<std::size_t>(-1)) return;
  b->listIndex_ = behaviours_.size();
  behaviours_.push_back(b);
  std::uint8_t work = b->frameHooks_;
  if (!b->routines_.empty()) work |= kMayHaveRoutines;
  if (!b->invokes_.empty()) work |= kMayHaveInvokes;
  behaviourWork_.push_back(work);
}

void World::NoteBehaviourWork(const Behaviour* b, std::uint8_t work) {
  if (b->listIndex_ < behaviours_.size() && behaviours_[b->listIndex_] == b) behaviourWork_[b->listIndex_] |= work;
}

void World::OnComponentAdded(Component* c) {
  if (c->IsBehaviour()) RegisterBehaviour(static_cast<Behaviour*>(c));
  if (c->gameObject()->activeInHierarchy()) OnBecameActive(c);
}

void World::OnBecameActive(Component* c) {
  GameObject* go = c->gameObject();
  if (!go->inWorld_ || c->IsDying()) return;
  if (c->IsBehaviour()) RegisterBehaviour(static_cast<Behaviour*>(c));
  Handle self = c->GetHandle();
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    // Destroyed in its own Awake: it never enables or starts.
    if (Object::Lookup(self) != c || c->IsDying()) return;
  }
  // Awake may have deactivated the object or disabled the component.
  if (c->enabled_ && go->activeInHierarchy() && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
    if (Object::Lookup(self) != c) return;
    if (c->IsBehaviour()) {
      auto* b = static_cast<Behaviour*>(c);
      if (c->enabledCalled_) ResumeInvokes(b);
      if (!b->started_) QueueStart(b);
    }
  }
}

void World::OnBecameInactive(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
  if (c->IsBehaviour()) {
    auto* b = static_cast<Behaviour*>(c);
    StopRoutines(b);
    PauseInvokes(b);
  }
}

void World::PauseInvokes(Behaviour* b) {
  // Delayed calls wait while their behaviour is off and keep the time they had left.
  for (auto& call : b->invokes_)
    if (!call.dead && !call.paused) {
      call.paused = true;
      call.due = std::max(0.0, call.due - time.time);
    }
}

void World::ResumeInvokes(Behaviour* b) {
  for (auto& call : b->invokes_)
    if (!call.dead && call.paused) {
      call.paused = false;
      call.due = time.time + call.due;
    }
}

void World::QueueStart(Behaviour* b) { startQueue_.push_back(b->GetHandle()); }

void World::Destroy(Object* o, float delay) {
  if (!o) return;
  if (!std::isfinite(delay) || delay < 0) delay = 0;
  const double at = time.time + delay;
  // One pending entry per object: a second request can only bring the time forward.
  auto request = [&](double& destroyAt, bool& dying) {
    if (delay == 0) dying = true;
    if (destroyAt >= 0) {
      destroyAt = std::min(destroyAt, at);
      return;
    }
    destroyAt = at;
    pendingDestroy_.push_back(o->GetHandle());
  };
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    request(go->destroyAt_, go->dying_);
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    if (dynamic_cast<Transform*>(c)) {
      LogError("A transform cannot be destroyed on its own; destroy its game object.");
      return;
    }
    request(c->destroyAt_, c->dying_);
  }
}

void World::DestroyNow(GameObject* go) {
  if (!go) return;
  Handle self = go->GetHandle();
  // Children first; walk a copy since destruction edits the child list.
  std::vector<Transform*> children = go->transform()->children();
  for (Transform* child : children)
    if (Object::Lookup(child->GetHandle()) == child) DestroyNow(child->gameObject());
  if (Object::Lookup(self) != go) return;

  for (auto& c : go->components_)
    if (c) OnBecameInactive(c.get());
  for (auto& c : go->components_)
    if (c && c->awoken_) c->OnDestroy();
  for (auto& c : go->components_)
    if (c && c->IsBehaviour()) ForgetBehaviour(static_cast<Behaviour*>(c.get()));

  // Siblings die front to back, so each leaves its parent's list in constant time.
  if (Transform* p = go->transform()->parent()) p->RemoveChild(go->transform());
  go->transform()->parent_ = nullptr;
  for (Transform* child : go->transform()->Kids()) child->parent_ = nullptr;
  go->transform()->Kids().clear();

  if (go->worldIndex_ < objects_.size() && objects_[go->worldIndex_].get() == go) {
    byTag_.Remove(go);
    for (const auto& c : go->components_)
      if (c) byType_.Remove(c.get());
    objects_[go->worldIndex_].reset();
    --liveObjects_;
  }
}

void World::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject();
  if (!go) return;
  OnBecameInactive(c);
  if (c->awoken_) c->OnDestroy();
  if (c->IsBehaviour()) ForgetBehaviour(static_cast<Behaviour*>(c));
  auto it = std::find_if(go->components_.begin(), go->components_.end(), [c](const auto& p) { return p.get() == c; });
  if (it != go->components_.end()) {
    if (go->inWorld_) byType_.Remove(c);
    go->components_.erase(it);
  }
}

void World::ForgetBehaviour(Behaviour* b) {
  StopRoutines(b);
  for (auto& e : b->routines_)
    if (!e.dead) e.handle.destroy();
  b->routines_.clear();
  b->invokes_.clear();
  if (b->listIndex_ < behaviours_.size() && behaviours_[b->listIndex_] == b) {
    behaviours_[b->listIndex_] = nullptr;
    behaviourWork_[b->listIndex_] = 0;
    ++behaviourHoles_;
  }
  b->listIndex_ = static_cast<std::size_t>(-1);
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // Only root objects move; a child goes with its root.
  Transform* t = go->transform();
  while (t->parent()) t = t->parent();
  std::vector<Transform*> stack{t};
  while (!stack.empty()) {
    Transform* cur = stack.back();
    stack.pop_back();
    cur->gameObject()->sceneId_ = kPersistentScene;
    for (Transform* c : cur->children()) stack.push_back(c);
  }
}

void World::DestroyScene(int sceneId) {
  for (GameObject* go : RootObjects(sceneId)) DestroyNow(go);
  // Delayed destroys of that scene's objects are now moot.
  std::erase_if(pendingDestroy_, [](Handle h) { return Object::Lookup(h) == nullptr; });
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                   [](Handle h) { return Object::Lookup(h) == nullptr; }),
                    startQueue_.end());
}

std::vector<GameObject*> World::Objects() const {
  std::vector<GameObject*> out;
  out.reserve(liveObjects_);
  for (const auto& o : objects_)
    if (o) out.push_back(o.get());
  return out;
}

std::size_t World::ObjectCount() const { return liveObjects_; }

std::vector<GameObject*> World::RootObjects(int sceneId) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && o->sceneId_ == sceneId && !o->transform()->parent()) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------------------
// Finding

namespace {
// What every finder may return: live, active in the hierarchy (unless asked otherwise) and
// not dying. Delayed destroys leave an object findable until they happen.
bool Findable(const GameObject* go, bool includeInactive) {
  return go && (includeInactive || go->activeInHierarchy()) && !go->IsDying();
}
}  // namespace

GameObject* World::FindByPath(std::string_view path, bool includeInactive) const {
  if (path.empty()) return nullptr;
  std::string_view first = path.substr(0, path.find('/'));
  std::string_view rest = path.size() > first.size() ? path.substr(first.size() + 1) : std::string_view{};
  // Roots of the active scene first, then the keep-alive scene, then any other.
  auto search = [&](bool wantActiveScene, bool wantPersistent) -> GameObject* {
    for (const auto& o : objects_) {
      if (!o || o->transform()->parent() || o->name != first) continue;
      bool inActive = o->sceneId_ == activeSceneId, inPersistent = o->sceneId_ == kPersistentScene;
      if (wantActiveScene != inActive || wantPersistent != inPersistent) continue;
      if (!Findable(o.get(), includeInactive)) continue;
      if (rest.empty()) return o.get();
      Transform* t = o->transform()->Find(rest);
      if (t && Findable(t->gameObject(), includeInactive)) return t->gameObject();
    }
    return nullptr;
  };
  if (GameObject* g = search(true, false)) return g;
  if (GameObject* g = search(false, true)) return g;
  return search(false, false);
}

GameObject* World::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) return FindByPath(nameOrPath, false);
  for (const auto& o : objects_)
    if (Findable(o.get(), false) && o->name == nameOrPath) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (GameObject* go : byTag_.Objects(tag))
    if (Findable(go, false)) return go;
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  FindGameObjectsWithTag(tag, out);
  return out;
}

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  out.clear();
  for (GameObject* go : byTag_.Objects(tag))
    if (Findable(go, false)) out.push_back(go);
}

void World::IndexTag(GameObject* go) {
  if (go && go->inWorld_) byTag_.Add(go);
}

void World::UnindexTag(GameObject* go) { byTag_.Remove(go); }

void World::IndexComponent(Component* c) { byType_.Add(c); }

const std::vector<Ref<Component>>& World::ComponentsOfType(const TypeInfo& type) const { return byType_.Of(type); }

Component* World::FindObjectOfType(const TypeInfo& type, bool includeInactive) const {
  // The list is in creation order: the first findable one is the oldest object's first.
  return byType_.First(type, [includeInactive](const Component* c) {
    return !c->dying_ && Findable(c->gameObject(), includeInactive);
  });
}

// ---------------------------------------------------------------------------
// Systems

void World::AddSystem(System* s) {
  if (s && std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void World::RemoveSystem(System* s) { std::erase(systems_, s); }

// ---------------------------------------------------------------------------
// Routines and delayed calls

RoutineId World::StartRoutine(Behaviour* owner, Routine r) {
  Routine::Handle h = r.Release();
  if (!owner || !h) {
    if (h) h.destroy();
    return {};
  }
  if (!owner->isActiveAndEnabled()) {
    // A routine cannot start on an inactive behaviour.
    LogError("Coroutine couldn't be started because the game object '" + owner->gameObject()->name +
             "' is inactive!");
    h.destroy();
    return {};
  }
  std::uint64_t id = ++routineIds_;
  owner->routines_.push_back({id, h, true, false});
  NoteBehaviourWork(owner, kMayHaveRoutines);
  h.resume();  // runs to its first wait
  for (auto& e : owner->routines_)
    if (e.id == id) {
      e.running = false;
      if (h.done() || e.dead) {
        h.destroy();
        e.dead = true;
      }
      break;
    }
  return {id};
}

void World::StopRoutine(Behaviour* owner, RoutineId id) {
  if (!owner) return;
  for (auto& e : owner->routines_)
    if (e.id == id.id && !e.dead) {
      e.dead = true;
      if (!e.running) e.handle.destroy();
    }
}

void World::StopRoutines(Behaviour* owner) {
  if (!owner) return;
  for (auto& e : owner->routines_)
    if (!e.dead) {
      e.dead = true;
      if (!e.running) e.handle.destroy();
    }
}

void World::AddInvoke(Behaviour* owner, std::string method, float delay, float rate, bool repeat) {
  if (!owner) return;
  if (!std::isfinite(delay) || delay < 0) delay = 0;
  if (!std::isfinite(rate)) rate = 0;
  Behaviour::DelayedCall call{std::move(method), time.time + delay, rate, repeat};
  call.seq = ++invokeSeq_;
  if (!owner->isActiveAndEnabled()) {
    call.paused = true;  // waits, with its whole delay, until the behaviour is active
    call.due = delay;
  }
  owner->invokes_.push_back(std::move(call));
  NoteBehaviourWork(owner, kMayHaveInvokes);
}

void World::CancelInvokes(Behaviour* owner, std::string_view method) {
  if (!owner) return;
  for (auto& c : owner->invokes_)
    if (method.empty() || c.method == method) c.dead = true;
}

bool World::HasInvoke(const Behaviour* owner, std::string_view method) const {
  if (!owner) return false;
  for (const auto& c : owner->invokes_)
    if (!c.dead && (method.empty() || c.method == method)) return true;
  return false;
}

std::size_t World::RoutineCount() const {
  std::size_t n = 0;
  for (Behaviour* b : behaviours_)
    if (b)
      for (const auto& e : b->routines_)
        if (!e.dead) ++n;
  return n;
}

// ---------------------------------------------------------------------------

void Destroy(Object* o, float delay) { World::Current().Destroy(o, delay); }
void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }

}  // namespace aq
