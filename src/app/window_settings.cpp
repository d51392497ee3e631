/*
 * Reads and writes the window entry of a JSON settings file. Load and Save share ReadObject, which
 * yields the whole document; Load then checks the entry field by field, while Save swaps in a new
 * entry and writes the document back. A wrong type in one field discards the whole entry with an
 * error line, whereas a size or scale out of range is only clamped.
 */
#include "app/window_settings.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/app_options.h"
#include "platform/core/log.h"

namespace aq {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr int kMaxSide = 16384;

// Returns nullopt both for a missing file and for unusable content; damaged tells the two apart.
// Parsing reports failure through a discarded value, not an exception, so an empty file also
// counts as damaged.
std::optional<json> ReadObject(const fs::path& file, bool* damaged) {
  *damaged = false;
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  std::ifstream in(file);
  json doc = json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    LogError(file.string() + ": not a JSON object; the window settings are not used");
    *damaged = true;
    return std::nullopt;
  }
  return doc;
}
}  // namespace

fs::path WindowSettings::FileIn(const fs::path& dataFolder) { return dataFolder / "settings.json"; }

std::optional<WindowState> WindowSettings::Load(const fs::path& file) {
  bool damaged = false;
  std::optional<json> doc = ReadObject(file, &damaged);
  if (!doc || !doc->contains("window")) return std::nullopt;
  const json& w = (*doc)["window"];
  auto fail = [&file](const std::string& field, const char* expected) {
    LogError(file.string() + ": window." + field + ": expected " + expected + "; the window settings are not used");
    return std::nullopt;
  };
  if (!w.is_object()) return fail("", "an object");
  // Starts from the struct's defaults, which stay for an absent fullscreen or renderScale; width
  // and height are required.
  WindowState s;
  for (auto [name, target] : {std::pair<const char*, int*>{"width", &s.width}, {"height", &s.height}}) {
    if (!w.contains(name) || !w[name].is_number_integer()) return fail(name, "a whole number of pixels");
    *target = std::clamp(w[name].get<int>(), 1, kMaxSide);
  }
  // A stored width of 100 becomes 480 here, and 50000 was already cut to 16384 above.
  s.width = std::max(s.width, kMinWindowWidth);
  s.height = std::max(s.height, kMinWindowHeight);
  // The position counts only as a pair: x without y is an error. Negative values are kept.
  if (w.contains("x") || w.contains("y")) {
    if (!w.contains("x") || !w["x"].is_number_integer()) return fail("x", "a whole number");
    if (!w.contains("y") || !w["y"].is_number_integer()) return fail("y", "a whole number");
    s.x = w["x"].get<int>();
    s.y = w["y"].get<int>();
  }
  if (w.contains("fullscreen")) {
    if (!w["fullscreen"].is_boolean()) return fail("fullscreen", "true or false");
    s.fullscreen = w["fullscreen"].get<bool>();
  }
  if (w.contains("renderScale")) {
    if (!w["renderScale"].is_number()) return fail("renderScale", "a number from 0.25 to 1");
    s.renderScale = std::clamp(w["renderScale"].get<float>(), kMinRenderScale, kMaxRenderScale);
  }
  return s;
}

bool WindowSettings::Save(const fs::path& file, const WindowState& state) {
  bool damaged = false;
  json doc = ReadObject(file, &damaged).value_or(json::object());
  json w = {{"width", state.width}, {"height", state.height}, {"fullscreen", state.fullscreen},
             {"renderScale", state.renderScale}};
  // A half-set position is left out, because Load would reject it.
  if (state.x && state.y) {
    w["x"] = *state.x;
    w["y"] = *state.y;
  }
  // Replaces the entry whole, so an old x and y vanish once the position is unset.
  doc["window"] = w;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  // Written beside and renamed over, so a crash mid-write never leaves half a file.
  const fs::path temp = file.string() + ".tmp";
  {
    // The inner scope closes the stream, and so flushes it, before the rename.
    std::ofstream out(temp, std::ios::trunc);
    out << doc.dump(2) << "\n";
    if (!out) {
      LogError(file.string() + ": the window settings cannot be written");
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    LogError(file.string() + ": the window settings cannot be written (" + ec.message() + ")");
    // Reuses ec, so the message has to be taken first.
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace aq
