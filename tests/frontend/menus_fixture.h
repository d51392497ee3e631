#pragma once
// Engine fixture for the menu components: objects built in code, the in-memory store,
// and the record of what the null audio backend played.
#include <limits>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/game_object.h"
#include "platform/store/active_store.h"
#include "support/engine_fixture.h"

namespace aq::test {

class MenusFixture : public EngineFixture {
 protected:
  static constexpr int kIntMax = std::numeric_limits<int>::max();
  static constexpr int kIntMin = std::numeric_limits<int>::min();

  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine();
  }
  Store& store() { return ActiveStore(); }
  GameObject* Make(const std::string& name) { return world().CreateGameObject(name); }
  template <class C>
  C* MakeWith(const std::string& name) {
    return Make(name)->AddComponent<C>();
  }
  [[nodiscard]] std::size_t Plays(std::string_view clip) {
    const AudioSystem* audio = world().GetSystem<AudioSystem>();
    const NullAudioBackend* rec = audio ? audio->Recorder() : nullptr;
    return rec ? rec->PlayCount(clip) : 0;
  }
};

}  // namespace aq::test
