/*
 * Loads named links from JSON and opens them by name. Game picks the folder from the running
 * engine, or the built-in asset folder without one, and caches what Read returns; Open looks the
 * name up and passes the URL to the current links service.
 */
#include "platform/services/link_settings.h"

#include <filesystem>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/services/services.h"

namespace aq {

LinkSettings LinkSettings::Read(const std::string& path, std::string* error) {
  LinkSettings links;
  std::string why;
  std::optional<Value> v = ReadJsonFile(path, &why);
  if (!v || !v->IsObject()) {
    if (error) *error = why.empty() ? path + ": expected an object of named links" : why;
    return links;
  }
  for (std::size_t i = 0; i < v->Keys().size(); ++i) {
    const std::string& name = v->Keys()[i];
    const Value& url = v->Member(i);
    if (!url.IsString()) {
      // Only the first bad member is reported, and only if the caller passed in an empty string.
      if (error && error->empty()) *error = path + ": " + name + ": expected a text (an http or https URL)";
      continue;
    }
    links.urls_[name] = url.AsString();
  }
  return links;
}

const LinkSettings& LinkSettings::Game() {
  // Read once per asset folder: tests run engines over folders of their own.
  static std::filesystem::path readFrom;
  static LinkSettings links;
  static bool read = false;
  const Engine* engine = Engine::Current();
  const std::filesystem::path dir = engine ? engine->options().assetDir : std::filesystem::path(AQ_ASSET_DIR);
  // Just the latest folder is remembered: going to another and back reads the first again.
  // Reloading assigns to the same static object, so references returned earlier show the new
  // links.
  if (!read || dir != readFrom) {
    std::string error;
    links = Read((dir / "config" / "links.json").string(), &error);
    if (!error.empty()) LogError("Links: " + error);
    readFrom = dir;
    read = true;
  }
  return links;
}

std::string LinkSettings::Url(std::string_view name) const {
  auto it = urls_.find(name);
  return it == urls_.end() ? std::string() : it->second;
}

bool LinkSettings::Open(std::string_view name) const {
  const std::string url = Url(name);
  if (url.empty()) {
    Log("No link is set for \"" + std::string(name) + "\"");
    return false;
  }
  return Services::Get().GetLinks().Open(url);
}

}  // namespace aq
