#include "app/game_app.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "app/app_options.h"
#include "app/asset_locator.h"
#include "app/cache_folder.h"
#include "app/data_folder.h"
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
  std::string error;
  const std::filesystem::path path = o.assetDir / "config" / "game.json";
  const std::string file = path.string();
  auto cfg = ReadJsonFile(file, &error);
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

// The last run's log, kept beside the store; a folder that cannot be made only costs the file.
void OpenLogFile(const AppOptions& o) {
  const std::filesystem::path dir = DataFolder(o);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  LogSink::SetFile((dir / "apequake.log").string());
}

}  // namespace

int RunGame(int argc, char** argv, const WindowRunner& windowed) {
  AppOptions options;
  if (auto code = ParseAppOptions(argc, argv, options)) return *code;

  AssetLookup assets = FindAssetDir(ProcessAssetSearch(options.assetDirFlag, argc > 0 ? argv[0] : nullptr));
  if (!assets.found) {
    std::cerr << assets.Error() << "\n";
    return ExitCode::kUsage;
  }
  options.assetDir = *assets.found;

  // A scenario script without --data-dir plays on a fresh store of its own.
  std::unique_ptr<TemporaryDataFolder> scratch;
  if (!options.script.empty() && options.dataDir.empty()) {
    scratch = std::make_unique<TemporaryDataFolder>();
    if (scratch->Path().empty()) {
      std::cerr << "apequake: no temporary folder for the scenario's store; pass --data-dir DIR\n";
      return ExitCode::kUsage;
    }
    options.dataDir = scratch->Path().string();
    options.freshData = true;
  }
  // Tests and tools run headless and never touch the player's cache unless they name one.
  if (options.cacheDir.empty() && !options.headless) options.cacheDir = DefaultCacheFolder().string();
  OpenLogFile(options);
  Log("Assets from " + options.assetDir.string());

  RegisterAllTypes();
  const std::string configError = ReadGameConfig(options);
  if (!configError.empty()) {
    std::cerr << "apequake: " << configError << "\n";
    LogSink::SetFile("");
    return ExitCode::kUsage;
  }
  int code = !options.headless && windowed ? windowed(options) : RunHeadless(options);
  LogSink::SetFile("");
  return code;
}

}  // namespace aq
