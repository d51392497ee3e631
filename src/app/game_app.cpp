#include "app/game_app.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/app_options.h"
#include "app/headless_runner.h"
#include "app/register_all_types.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace aq {
namespace {

// config/game.json: {"firstScene": NAME, "persistentTemplates": [NAME, ...]}. A file that
// cannot be read leaves the defaults (with one line); a member of the wrong kind is an
// error naming the file and the member, returned so the game does not start half set up.
std::string ReadGameConfig(AppOptions& o) {
  const std::string file = "config/game.json";
  std::string error;
  const std::filesystem::path path = std::filesystem::path(AQ_ASSET_DIR) / file;
  auto cfg = ReadJsonFile(path.string(), &error);
  std::error_code ec;
  if (!cfg && std::filesystem::exists(path, ec)) return error;  // present but damaged
  if (cfg && !cfg->IsObject()) return file + ": expected an object, found " + Value::KindName(cfg->kind());
  const Value* first = cfg ? cfg->Find("firstScene") : nullptr;
  if (first && !first->IsString()) return file + ": firstScene: expected a scene name, found " + first->ToJson();
  if (o.scene.empty()) {
    if (first) {
      o.scene = first->AsString();
    } else {
      LogError(file + ": firstScene: expected a scene name" + (error.empty() ? "" : " (" + error + ")"));
      o.scene = "IntroVideo";
    }
  }
  if (const Value* list = cfg ? cfg->Find("persistentTemplates") : nullptr) {
    if (!list->IsArray()) {
      return file + ": persistentTemplates: expected an array of template names, found " +
             Value::KindName(list->kind());
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Value& v = (*list)[i];
      if (!v.IsString()) {
        return file + ": persistentTemplates[" + std::to_string(i) + "]: expected a template name, found " + v.ToJson();
      }
      o.persistentTemplates.push_back(v.AsString());
    }
  }
  return {};
}

}  // namespace

int RunGame(int argc, char** argv, const WindowRunner& windowed) {
  AppOptions options;
  if (auto code = ParseAppOptions(argc, argv, options)) return *code;
  RegisterAllTypes();
  if (const std::string error = ReadGameConfig(options); !error.empty()) {
    std::cerr << "apequake: " << error << "\n";
    return 2;
  }
  if (!options.headless && windowed) return windowed(options);
  return RunHeadless(options);
}

}  // namespace aq
