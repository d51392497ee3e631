#include "app/game_app.h"

#include <cstdlib>
#include <iostream>

#include "app/app_options.h"
#include "app/headless_runner.h"
#include "app/register_all_types.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace aq {
namespace {

// config/game.json: {"firstScene": NAME, "persistentTemplates": [NAME, ...]}
void ReadGameConfig(AppOptions& o) {
  std::string error;
  auto cfg = ReadJsonFile(std::string(AQ_ASSET_DIR) + "/config/game.json", &error);
  const Value* first = cfg && cfg->IsObject() ? cfg->Find("firstScene") : nullptr;
  if (o.scene.empty()) {
    if (first && first->IsString()) {
      o.scene = first->AsString();
    } else {
      LogError("config/game.json: firstScene: expected a scene name" + (error.empty() ? "" : " (" + error + ")"));
      o.scene = "IntroVideo";
    }
  }
  if (const Value* list = cfg && cfg->IsObject() ? cfg->Find("persistentTemplates") : nullptr) {
    for (const Value& v : list->Items())
      if (v.IsString()) o.persistentTemplates.push_back(v.AsString());
      else LogError("config/game.json: persistentTemplates: expected template names");
  }
}

}  // namespace

int RunGame(int argc, char** argv, const WindowRunner& windowed) {
  AppOptions options;
  if (auto code = ParseAppOptions(argc, argv, options)) return *code;
  RegisterAllTypes();
  ReadGameConfig(options);
  if (!options.headless && windowed) return windowed(options);
  return RunHeadless(options);
}

}  // namespace aq
