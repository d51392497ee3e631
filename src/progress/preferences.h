#pragma once
// The progress record of the second coin count ("coin"). Never placed in a scene: every
// access of Instance makes a fresh record loaded from the store.
#include <memory>

#include "platform/core/behaviour.h"

namespace aq {

class Preferences : public Behaviour {
  AQ_COMPONENT(Preferences)
  /// A new record (level 1, unlock 1, coins loaded from "coin") made the current one.
  /// Shared, so a caller's record stays valid when a later access replaces _instance.
  static std::shared_ptr<Preferences> Instance();

  void Load();
  /// Writes "coin" and flushes the store.
  void Save();
  /// Clears every stored key, flushes, and loads again.
  void Reset();

  [[nodiscard]] int Level() const { return _level; }
  void SetLevel(int v);
  [[nodiscard]] int Coins() const { return _Coin; }
  void SetCoins(int v);
  [[nodiscard]] int LevelUnlock() const { return _levelUnlock; }
  void SetLevelUnlock(int v);

  static std::shared_ptr<Preferences> _instance;
  int _level = 1;
  int _levelUnlock = 1;
  int _Coin = 0;
};

}  // namespace aq
