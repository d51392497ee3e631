#pragma once
// What Escape (and the gamepad's Start, both the input button "Pause") does in the scene
// that is running: toggle the level's pause panel, toggle a menu's exit panel, or ask the
// window for a quit confirmation. The rules are data (config/escape.json) and name the
// components, their panel fields and their operations, so a scene's own pause panel is
// reached through its reflection table.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace aq {

struct EscapeRule {
  /// Component type whose first live instance the rule applies to.
  std::string component;
  /// Reference field naming the panel that shows while the rule's state is "open".
  std::string panel;
  /// Operations called to open and to close the panel.
  std::string open, close;
  /// Open only while the time scale is above 0 (a result panel has already stopped time).
  bool onlyWhileRunning = false;
};

struct EscapeRules {
  std::vector<EscapeRule> toggles;
  /// Component types that read Escape themselves; while one lives the router stays out.
  std::vector<std::string> selfHandled;
  /// Reads config/escape.json; a damaged file is named in an error line and gives no rules
  /// (Escape then only asks for the quit confirmation).
  static EscapeRules Load(const std::filesystem::path& file);
};

class Engine;

class EscapeRouter : public System {
 public:
  EscapeRouter(World& world, EscapeRules rules) : world_(world), rules_(std::move(rules)) {}
  /// Adds a router with the rules of the engine's asset folder to the engine's systems.
  static EscapeRouter& AddTo(Engine& engine);
  /// Routes a press of this frame (after the behaviours' Update, so their own checks ran first).
  void AfterUpdate() override;
  /// Handles one press now; the name of what it did ("InGameUIManager.PausePress", "quit?",
  /// or "" when a component handles Escape itself).
  std::string Route();
  /// True once after a press that asked for the quit confirmation.
  bool TakeQuitRequest();

 private:
  World& world_;
  EscapeRules rules_;
  bool quitRequested_ = false;
};

}  // namespace aq
