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

std::string FirstScene() {
  std::string error;
  auto cfg = ReadJsonFile(std::string(AQ_ASSET_DIR) + "/config/game.json", &error);
  if (cfg && cfg->IsObject())
    if (const Value* v = cfg->Find("firstScene"); v && v->IsString()) return v->AsString();
  LogError("config/game.json: no text field \"firstScene\"" + (error.empty() ? "" : " (" + error + ")"));
  return "IntroVideo";
}

}  // namespace

int RunGame(int argc, char** argv, const WindowRunner& windowed) {
  AppOptions options;
  if (auto code = ParseAppOptions(argc, argv, options)) return *code;
  RegisterAllTypes();
  if (options.scene.empty()) options.scene = FirstScene();
  if (!options.headless && windowed) return windowed(options);
  return RunHeadless(options);
}

}  // namespace aq
