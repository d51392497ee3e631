#pragma once
// World: owns every live game object and runs the frame loop in the fixed order:
// input, Start, fixed steps, Update, delayed calls then routines, LateUpdate, render,
// end of frame (destruction, then the pending scene change).
// Lifecycle rules: loaded trees are all in the world before the first Awake; an object or
// component destroyed with no delay is dying at once (no finder returns it, it never starts)
// and goes at the end of the frame; delayed calls pause while their behaviour is inactive
// and keep the time they had left; Update runs in creation order, active or not at load.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/component_index.h"
#include "platform/core/game_object.h"
#include "platform/core/tag_index.h"
#include "platform/core/transform_changes.h"

namespace aq {

/// An engine subsystem with hooks at fixed moments of the frame (physics, scenes, audio...).
class System {
 public:
  virtual ~System() = default;
  virtual void InputSample() {}
  /// One fixed step of dt seconds, after the behaviours' FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  virtual void AfterUpdate() {}
  virtual void AfterLateUpdate() {}
  virtual void Render() {}
  /// After end-of-frame destruction.
  virtual void EndOfFrame() {}
};

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  double time = 0;
  double unscaledTime = 0;
  double fixedAccumulator = 0;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
  int maxFixedStepsPerFrame = 8;
};

class World {
 public:
  static constexpr int kPersistentScene = 1;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world of the current engine context. Without one there is no world to fall back
  /// on: the call reports the fault and stops the program.
  static World& Current();
  /// The current context's world, or nullptr.
  static World* CurrentOrNull();

  /// Runs one frame of realDt seconds.
  void Tick(float realDt);

  TimeState time;
  /// Transforms moved since the physics last pushed poses to its bodies.
  TransformChanges transformChanges;

  // Objects --------------------------------------------------------------
  /// A new active object with a transform, in the active scene (or sceneId).
  GameObject* CreateGameObject(std::string name, int sceneId = 0);
  /// An object not yet in the world: loaders fill it and then call AddToWorld.
  std::unique_ptr<GameObject> NewDetachedObject(std::string name);
  /// A loader-built object tree not yet in the world: its root and every descendant.
  struct DetachedTree {
    std::unique_ptr<GameObject> root;
    std::vector<std::unique_ptr<GameObject>> descendants;
  };
  /// Puts loader-built trees in the world, then runs Awake and OnEnable in creation order,
  /// so every tree is findable from the first Awake. Returns the roots.
  std::vector<GameObject*> AddToWorld(std::vector<DetachedTree> trees, int sceneId);
  /// One tree (a template copy).
  GameObject* AddToWorld(std::unique_ptr<GameObject> root, std::vector<std::unique_ptr<GameObject>> descendants,
                         int sceneId);
  /// Destroys an object (with its children) or a component at the end of the frame,
  /// or after delay seconds of game time. With no delay, finders stop returning it at once
  /// and it never starts; with a delay it stays live and found until it is destroyed.
  void Destroy(Object* o, float delay = 0);
  /// Moves a root object (and its children) to the keep-alive scene.
  void DontDestroyOnLoad(GameObject* go);
  /// Destroys every object of a scene at once (scene change).
  void DestroyScene(int sceneId);

  /// Every live object in creation order (includes inactive ones).
  [[nodiscard]] std::vector<GameObject*> Objects() const;
  [[nodiscard]] std::size_t ObjectCount() const;
  /// Root objects of a scene in creation order.
  [[nodiscard]] std::vector<GameObject*> RootObjects(int sceneId) const;

  // Finding ----------------------------------------------------------------
  // Every finder skips objects that are inactive in the hierarchy or dying (IsDying).
  /// Active object by name, or by path from a root ("Canvas/Top/Coins").
  [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;
  /// Object by path, active or not (scripts and loaders).
  [[nodiscard]] GameObject* FindByPath(std::string_view path, bool includeInactive) const;
  /// First object with the tag in creation order. Walks only the objects with that tag.
  [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
  /// Every object with the tag in creation order.
  [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  /// The same into out (cleared first), which keeps its capacity: no allocation once it is
  /// large enough.
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  /// First live component of the type on an active object, in creation order.
  [[nodiscard]] Component* FindObjectOfType(const TypeInfo& type, bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    return static_cast<T*>(FindObjectOfType(T::StaticType(), includeInactive));
  }
  /// Every component of the type (or a subclass) that was put in the world and is not yet
  /// destroyed, in the creation order of their objects (one object's in the order they were
  /// added); dying or inactive ones included. No scan.
  [[nodiscard]] const std::vector<Ref<Component>>& ComponentsOfType(const TypeInfo& type) const;

  // Scenes -------------------------------------------------------------------
  int activeSceneId = 0;
  std::string activeSceneName;
  int NewSceneId() { return nextSceneId_++; }

  // Systems ------------------------------------------------------------------
  void AddSystem(System* s);
  void RemoveSystem(System* s);
  /// The first added system of type T, or nullptr.
  template <class T>
  T* GetSystem() const {
    for (System* s : systems_)
      if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }

  // Internal hooks used by GameObject, Component and Behaviour ---------------
  void OnComponentAdded(Component* c);
  /// Enters a component in the index of its type and base types (once, as it joins the world).
  void IndexComponent(Component* c);
  /// Enters an object in (or takes it out of) the tag index under its current tag.
  void IndexTag(GameObject* go);
  void UnindexTag(GameObject* go);
  void OnBecameActive(Component* c);
  void OnBecameInactive(Component* c);
  void QueueStart(Behaviour* b);
  /// Runs a queued Start ahead of the frame's Start step (contact delivery); false when the
  /// behaviour may not start (inactive, disabled or dying).
  bool StartNow(Behaviour* b);
  [[nodiscard]] std::uint64_t NextSeq() { return ++seq_; }

  // Routines and delayed calls ------------------------------------------------
  RoutineId StartRoutine(Behaviour* owner, Routine r);
  void StopRoutine(Behaviour* owner, RoutineId id);
  void StopRoutines(Behaviour* owner);
  void AddInvoke(Behaviour* owner, std::string method, float delay, float rate, bool repeat);
  void CancelInvokes(Behaviour* owner, std::string_view method);  // empty name: all
  [[nodiscard]] bool HasInvoke(const Behaviour* owner, std::string_view method) const;
  [[nodiscard]] std::size_t RoutineCount() const;

 private:
  void RunStarts();
  void RunFixedSteps();
  void RunDelayedCalls();
  void RunRoutines();
  void EndOfFrame();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void ForgetBehaviour(Behaviour* b);
  void RegisterBehaviour(Behaviour* b);
  void NoteBehaviourWork(const Behaviour* b, std::uint8_t work);
  void PauseInvokes(Behaviour* b);
  void ResumeInvokes(Behaviour* b);
  void Compact();
  const std::vector<System*>& SystemsSnapshot();

  std::vector<std::unique_ptr<GameObject>> objects_;
  ComponentIndex byType_;
  TagIndex byTag_;
  std::size_t liveObjects_ = 0;
  std::vector<Behaviour*> behaviours_;
  // Beside each entry of behaviours_: which of its hooks to call and whether it may have
  // routines or delayed calls, so a pass reads these bytes instead of every behaviour.
  std::vector<std::uint8_t> behaviourWork_;
  std::vector<Handle> startQueue_;
  std::vector<Handle> startBatch_;  // the starts being run (buffers kept between frames)
  std::vector<Handle> pendingDestroy_;
  std::vector<Handle> destroyBatch_;
  std::string invokeName_;  // the delayed call being made
  // Removed entries still in the lists, compacted together once they are many.
  std::size_t behaviourHoles_ = 0;
  std::vector<System*> systems_;
  std::vector<System*> systemsSnapshot_;
  std::uint64_t seq_ = 0;
  std::uint64_t routineIds_ = 0;
  std::uint64_t invokeSeq_ = 0;
  int nextSceneId_ = 2;
};

// Free functions that game code calls, on the current world.
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation);
GameObject* Instantiate(GameObject* original);
void Destroy(Object* o, float delay = 0);
inline void Destroy(const Ref<GameObject>& o, float delay = 0) { Destroy(o.Get(), delay); }
void DontDestroyOnLoad(GameObject* go);

}  // namespace aq
