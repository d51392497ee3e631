#include "frontend/daily/menu_services.h"

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_components.h"

namespace aq::MenuServices {
namespace {

constexpr std::string_view kMenuManagerObject = "Main Menu Manager";

Behaviour* FirstOfType(std::string_view typeName) {
  World* world = World::CurrentOrNull();
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!world || !type) return nullptr;
  Component* c = world->FindObjectOfType(*type);
  return c && c->IsBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
}

Behaviour* MenuManager() {
  World* world = World::CurrentOrNull();
  const TypeInfo* type = TypeRegistry::Find("MainMenuManager");
  GameObject* go = world ? world->Find(kMenuManagerObject) : nullptr;
  if (!go || !type) return nullptr;
  for (Component* c : go->GetComponents<Component>())
    if (c->Type().IsA(*type) && c->IsBehaviour()) return static_cast<Behaviour*>(c);
  return nullptr;
}

}  // namespace

void PlayOwnSound(std::string_view method) {
  if (Behaviour* audio = FirstOfType("AudioManager_New")) audio->CallMethod(method);
}

void ShowMenuCoins(int coins) {
  Behaviour* manager = MenuManager();
  if (!manager) return;
  const FieldInfo* field = manager->Type().FindField("playerCoinsText");
  if (!field || !field->refAt) return;
  if (auto* text = dynamic_cast<Text*>(field->refAt(manager, 0))) text->SetText(std::to_string(coins));
}

void CallMenuManager(std::string_view method) {
  if (Behaviour* manager = MenuManager()) manager->CallMethod(method);
}

}  // namespace aq::MenuServices
