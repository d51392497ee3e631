/*
 * Turns an Escape or Pause press into one action, driven by rules read from JSON. AfterUpdate
 * detects the press and calls Route, which looks for a live self-handling component, then for the
 * first toggle rule whose component is live, and otherwise raises a quit flag. That flag stays up
 * until TakeQuitRequest collects it.
 */
#include "app/escape_router.h"

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"

namespace aq {

namespace {

const std::string* Text(const Value& object, const char* key) {
  const Value* v = object.Find(key);
  return v && v->IsString() ? &v->AsString() : nullptr;
}

// The field may refer to the panel object itself or to a component on it; both lead to the game
// object. An unknown field, one that holds no reference, or an unset one gives nullptr.
GameObject* PanelOf(Component& c, const std::string& field) {
  const FieldInfo* f = c.Type().FindField(field);
  if (!f || !f->refAt) return nullptr;
  Object* o = f->refAt(&c, 0);
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* comp = dynamic_cast<Component*>(o)) return comp->gameObject();
  return nullptr;
}

}  // namespace

EscapeRules EscapeRules::Load(const std::filesystem::path& file) {
  EscapeRules rules;
  std::string error;
  auto doc = ReadJsonFile(file.string(), &error);
  if (!doc || !doc->IsObject()) {
    LogError(file.string() + ": " + (error.empty() ? "expected an object" : error) + "; Escape only asks to quit");
    return rules;
  }
  if (const Value* list = doc->Find("toggles")) {
    int i = 0;
    for (const Value& item : list->Items()) {
      const std::string at = file.string() + ": toggles[" + std::to_string(i++) + "]";
      // Each lookup runs only if the one before succeeded, so a non-null close proves that all
      // four names are there. The index counts skipped entries too: a bad second entry is reported
      // as toggles[1].
      const std::string *component = item.IsObject() ? Text(item, "component") : nullptr,
                        *panel = component ? Text(item, "panel") : nullptr,
                        *open = panel ? Text(item, "open") : nullptr, *close = open ? Text(item, "close") : nullptr;
      if (!close) {
        LogError(at + ": expected component, panel, open and close names");
        continue;
      }
      const Value* running = item.Find("onlyWhileRunning");
      rules.toggles.push_back({*component, *panel, *open, *close, running && running->IsBool() && running->AsBool()});
    }
  }
  if (const Value* list = doc->Find("selfHandled"))
    for (const Value& item : list->Items())
      if (item.IsString()) rules.selfHandled.push_back(item.AsString());
  return rules;
}

EscapeRouter& EscapeRouter::AddTo(Engine& engine) {
  return engine.AddOwnedSystem<EscapeRouter>(engine.world(),
                                             EscapeRules::Load(engine.options().assetDir / "config" / "escape.json"));
}

void EscapeRouter::AfterUpdate() {
  const InputSystem* in = InputSystem::Current();
  if (in && (in->GetButtonDown("Pause") || in->GetKeyDown(KeyCode::Escape))) Route();
}

std::string EscapeRouter::Route() {
  for (const std::string& name : rules_.selfHandled) {
    const TypeInfo* type = TypeRegistry::Find(name);
    if (type && world_.FindObjectOfType(*type)) return "";
  }
  for (const EscapeRule& rule : rules_.toggles) {
    const TypeInfo* type = TypeRegistry::Find(rule.component);
    auto* target = type ? dynamic_cast<Behaviour*>(world_.FindObjectOfType(*type)) : nullptr;
    // A rule without a live component passes the press on, so the order of the toggles in the file
    // decides which of several live components gets it.
    if (!target) continue;
    GameObject* panel = PanelOf(*target, rule.panel);
    const bool shown = panel && panel->activeInHierarchy();
    // Returning instead of continuing uses up the press: no later rule runs and no quit is
    // requested. A shown panel skips this test, so it can still be closed while time is stopped.
    if (!shown && rule.onlyWhileRunning && world_.time.timeScale <= 0) return "";
    const std::string& method = shown ? rule.close : rule.open;
    if (!target->CallMethod(method)) LogError("Escape: " + rule.component + " has no operation " + method);
    Log("Escape: " + rule.component + "." + method);
    return rule.component + "." + method;
  }
  quitRequested_ = true;
  Log("Escape: quit confirmation");
  return "quit?";
}

// Reading clears the flag, so several presses before one call count as a single request.
bool EscapeRouter::TakeQuitRequest() {
  const bool asked = quitRequested_;
  quitRequested_ = false;
  return asked;
}

}  // namespace aq
