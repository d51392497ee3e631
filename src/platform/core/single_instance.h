#pragma once
// SingleInstance<T>: the slot of "one live instance of this class". It holds a weak
// handle, so it reads empty once its object is destroyed; nothing dangles.
//
// Two shapes of accessor are served by the same slot:
//
//   First created registers (a later copy removes itself before its first frame):
//     class AD_Wrapper : public Behaviour {
//       static SingleInstance<AD_Wrapper> instance;
//       void Awake() override { if (!instance.Register(this)) return; ...start work... }
//     };
//     if (AD_Wrapper* w = AD_Wrapper::instance.Get()) w->ShowInterstitial();
//
//   Cached or found (the cache, else the first live object of the class, then cached):
//     static PlayerManager* Instance() { return instance_.GetOrFind(); }
//
// A class may use both: Register in Awake and GetOrFind in its accessor.
// The slot is reflected like a reference field (TypeBuilder::StaticField), so scripts and
// the inspector read it by name.
#include "platform/core/reflection.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace aq {

template <class T>
class SingleInstance {
 public:
  /// The registered or cached object; nullptr when there is none or it was destroyed.
  [[nodiscard]] T* Get() const { return ref_.Get(); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  [[nodiscard]] bool IsEmpty() const { return Get() == nullptr; }

  /// The cached object, else the first live object of T on an active object of the
  /// current world, which is then cached. A copy that removed itself is switched off and
  /// so never found.
  [[nodiscard]] T* GetOrFind() {
    if (T* cached = Get()) return cached;
    World* world = World::CurrentOrNull();
    T* found = world ? world->FindObjectOfType<T>() : nullptr;
    ref_ = found;
    return found;
  }

  /// Call from Awake. Registers self when the slot is empty (or already holds self) and
  /// returns true. Otherwise self is a later copy: its object is switched off at once (so
  /// none of its behaviours gets Start or Update, and no finder returns it) and destroyed
  /// at the end of the frame; returns false and the caller starts nothing.
  bool Register(T* self) {
    if (!self) return false;
    T* live = Get();
    if (live && live != self) {
      if (GameObject* go = self->gameObject()) {
        go->SetActive(false);
        Destroy(go);
      }
      return false;
    }
    ref_ = self;
    return true;
  }

  /// Clears the slot when it holds self (OnDestroy). A destroyed object reads empty
  /// anyway; this makes a disabled-and-kept object give up the slot too.
  void Unregister(const T* self) {
    if (Get() == self) ref_.Reset();
  }

  /// Sets the slot directly (scene data, scripts, tests).
  void Set(T* value) { ref_ = value; }
  void Reset() { ref_.Reset(); }

  [[nodiscard]] const Ref<T>& AsRef() const { return ref_; }
  [[nodiscard]] Ref<T>& AsRef() { return ref_; }

 private:
  Ref<T> ref_;
};

/// A slot reads, writes and copies as the reference it holds.
template <class T>
struct FieldTraits<SingleInstance<T>> {
  using Referent = T;
  static std::string Name() { return FieldTraits<Ref<T>>::Name(); }
  static bool Read(const Value& v, SingleInstance<T>& out, ReadContext& c) {
    return FieldTraits<Ref<T>>::Read(v, out.AsRef(), c);
  }
  static Value Write(const SingleInstance<T>& s) { return FieldTraits<Ref<T>>::Write(s.AsRef()); }
  static Object* Target(const SingleInstance<T>& s, int) { return s.Get(); }
  static void Copy(const SingleInstance<T>&, SingleInstance<T>&, const CloneMap&) {}
};

}  // namespace aq
