/*
 * Keeps a coin count in step with the store, while level and unlock live in the record alone.
 * Instance builds and loads a new record on each access, and the setters change a field and then
 * call Save, which writes the coins and flushes.
 */
#include "progress/preferences.h"

#include "platform/store/active_store.h"
#include "progress/stored_keys.h"

namespace aq {

std::shared_ptr<Preferences> Preferences::_instance;

AQ_DEFINE_TYPE(Preferences, Behaviour)
void Preferences::Reflect(TypeBuilder<Preferences>& t) {
  t.StaticProperty("Instance", &Preferences::Instance)
      .StaticField("_instance", &Preferences::_instance)
      .Field("_level", &Preferences::_level)
      .Field("_levelUnlock", &Preferences::_levelUnlock)
      .Field("_Coin", &Preferences::_Coin)
      .Method("Load", &Preferences::Load)
      .Method("Save", &Preferences::Save)
      .Method("Reset", &Preferences::Reset)
      .Property("Level", &Preferences::Level, &Preferences::SetLevel)
      .Property("Coins", &Preferences::Coins, &Preferences::SetCoins)
      .Property("LevelUnlock", &Preferences::LevelUnlock, &Preferences::SetLevelUnlock)
      .Method("SetLevel", &Preferences::SetLevel)
      .Method("SetCoins", &Preferences::SetCoins)
      .Method("SetLevelUnlock", &Preferences::SetLevelUnlock);
}

std::shared_ptr<Preferences> Preferences::Instance() {
  // A record outside every scene never counts as existing, so each access makes a new one.
  auto record = std::make_shared<Preferences>();
  record->Load();
  // Only the newest record is held here; older ones live as long as their callers keep them.
  _instance = record;
  return record;
}

void Preferences::Load() { _Coin = keys::Get(keys::coin); }

// Writes this record's own count, so when several records exist the last one to save decides the
// stored value.
void Preferences::Save() {
  keys::Set(keys::coin, _Coin);
  ActiveStore().Flush();
}

void Preferences::Reset() {
  ActiveStore().DeleteAll();
  ActiveStore().Flush();
  // With the key gone, this load brings _Coin back to the default of 0.
  Load();
}

void Preferences::SetLevel(int v) {
  _level = v;
  Save();
}
void Preferences::SetCoins(int v) {
  _Coin = v;
  Save();
}
void Preferences::SetLevelUnlock(int v) {
  _levelUnlock = v;
  Save();
}

}  // namespace aq
