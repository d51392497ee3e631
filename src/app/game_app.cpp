#include "app/game_app.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <system_error>

#include "app/app_options.h"
#include "app/asset_locator.h"
#include "app/data_folder.h"
#include "app/headless_runner.h"
#include "app/register_all_types.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace aq {
namespace {

// config/game.json: {"firstScene": NAME, "persistentTemplates": [NAME, ...]}
void ReadGameConfig(AppOptions& o) {
  std::string error;
  const std::string file = (o.assetDir / "config" / "game.json").string();
  auto cfg = ReadJsonFile(file, &error);
  const Value* first = cfg && cfg->IsObject() ? cfg->Find("firstScene") : nullptr;
  if (o.scene.empty()) {
    if (first && first->IsString()) {
      o.scene = first->AsString();
    } else {
      LogError(file + ": firstScene: expected a scene name" + (error.empty() ? "" : " (" + error + ")"));
      o.scene = "IntroVideo";
    }
  }
  if (const Value* list = cfg && cfg->IsObject() ? cfg->Find("persistentTemplates") : nullptr) {
    for (const Value& v : list->Items())
      if (v.IsString()) o.persistentTemplates.push_back(v.AsString());
      else LogError(file + ": persistentTemplates: expected template names");
  }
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
  OpenLogFile(options);
  Log("Assets from " + options.assetDir.string());

  RegisterAllTypes();
  ReadGameConfig(options);
  int code = !options.headless && windowed ? windowed(options) : RunHeadless(options);
  LogSink::SetFile("");
  return code;
}

}  // namespace aq
