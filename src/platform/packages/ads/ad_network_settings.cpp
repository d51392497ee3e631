/*
 * Turns the JSON settings file into an AdNetworkSettings in which a default stays wherever an
 * entry is absent or wrong. Load checks the file's size and JSON syntax, then gives the parsed
 * root to Read, which tests values one by one and adds a line to errors for a bad one before going
 * on. A value is written to out only after it has passed, so a partly bad file still yields its
 * good entries. Load returns true even when Read found problems, so a caller has to look at errors
 * as well as at the result.
 */
#include "platform/packages/ads/ad_network_settings.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/json.h"

namespace aq {
namespace {

// The message in ReadPlatformId spells this limit out as 256, so the two have to change together.
constexpr std::size_t kMaxIdLength = 256;
constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;
// One day, 86400 seconds; the app-open expiry alone may go up to 30 times this.
constexpr float kMaxSeconds = 24 * 3600.0f;

// Ids are opaque tokens: printable ASCII without spaces, so they can never smuggle
// control characters into logs or the on-screen test-ad labels.
bool IsValidId(const std::string& s) {
  if (s.empty() || s.size() > kMaxIdLength) return false;
  // As unsigned char, bytes from 0x80 up stay positive and fail the upper test; what passes is
  // 0x21 to 0x7e.
  for (unsigned char c : s)
    if (c <= ' ' || c >= 0x7f) return false;
  return true;
}

// {"android": ID, "ios": ID, ...}: the id of this platform.
void ReadPlatformId(const Value* v, const std::string& where, std::string& out, std::vector<std::string>& errors) {
  if (!v) {
    errors.push_back(where + ": missing");
    return;
  }
  if (!v->IsObject()) {
    errors.push_back(where + ": expected an object of ids by platform (\"android\", \"ios\", \"desktop\")");
    return;
  }
  // Only this build's key is looked up, so a bad id for another platform goes unreported here.
  const Value* id = v->Find(AdNetworkSettings::PlatformKey());
  if (!id) {
    errors.push_back(where + ": no id for platform \"" + std::string(AdNetworkSettings::PlatformKey()) + "\"");
    return;
  }
  if (!id->IsString() || !IsValidId(id->AsString())) {
    errors.push_back(where + "." + std::string(AdNetworkSettings::PlatformKey()) +
                     ": expected an id of 1 to 256 printable characters without spaces");
    return;
  }
  out = id->AsString();
}

// A missing key is no error here, unlike a missing id: the default simply stays. Both bounds are
// allowed values. For example, a loadFailRate of 1.5 adds "simulation.loadFailRate: expected a
// number from 0 to 1" and leaves out as it was.
void ReadNumber(const Value& obj, const char* key, float lo, float hi, float& out, const std::string& where,
                std::vector<std::string>& errors) {
  const Value* v = obj.Find(key);
  if (!v) return;
  // The range is tested on the double, so a number too large for a float never reaches the cast
  // below.
  if (!v->IsNumber() || !std::isfinite(v->AsDouble()) || v->AsDouble() < lo || v->AsDouble() > hi) {
    std::ostringstream msg;
    msg << where << "." << key << ": expected a number from " << lo << " to " << hi;
    errors.push_back(msg.str());
    return;
  }
  out = static_cast<float>(v->AsDouble());
}

}  // namespace

std::string_view AdNetworkSettings::PlatformKey() {
#if defined(__ANDROID__)
  return "android";
#elif defined(__APPLE__)
  return "ios";
#else
  return "desktop";
#endif
}

void AdNetworkSettings::Read(const Value& root, AdNetworkSettings& out, std::vector<std::string>& errors) {
  if (!root.IsObject()) {
    errors.push_back("expected an object with \"appId\", \"adUnits\" and \"simulation\"");
    return;
  }
  ReadPlatformId(root.Find("appId"), "appId", out.appId, errors);

  const Value* units = root.Find("adUnits");
  if (!units || !units->IsObject()) {
    errors.push_back("adUnits: expected an object with one entry per ad format");
  } else {
    for (int i = 0; i < kAdFormatCount; ++i) {
      // The file's keys are the names from AdFormatName, so renaming a format there also changes
      // which key is read here.
      std::string name(AdFormatName(static_cast<AdFormat>(i)));
      ReadPlatformId(units->Find(name), "adUnits." + name, out.adUnits[static_cast<std::size_t>(i)], errors);
    }
  }

  const Value* sim = root.Find("simulation");
  // The simulation section is optional, while a missing appId or adUnits is reported.
  if (!sim) return;
  if (!sim->IsObject()) {
    errors.push_back("simulation: expected an object");
    return;
  }
  ReadNumber(*sim, "initSeconds", 0, kMaxSeconds, out.initSeconds, "simulation", errors);
  ReadNumber(*sim, "loadSeconds", 0, kMaxSeconds, out.loadSeconds, "simulation", errors);
  ReadNumber(*sim, "loadFailRate", 0, 1, out.loadFailRate, "simulation", errors);
  ReadNumber(*sim, "showFailRate", 0, 1, out.showFailRate, "simulation", errors);
  ReadNumber(*sim, "appOpenExpirySeconds", 0, 30 * kMaxSeconds, out.appOpenExpirySeconds, "simulation", errors);
  if (const Value* r = sim->Find("reloadAfterClose")) {
    if (r->IsBool()) out.reloadAfterClose = r->AsBool();
    else errors.push_back("simulation.reloadAfterClose: expected true or false");
  }
  if (const Value* show = sim->Find("showSeconds")) {
    if (!show->IsObject()) {
      errors.push_back("simulation.showSeconds: expected an object of seconds by full-screen format");
    } else {
      for (int i = 0; i < kAdFormatCount; ++i) {
        auto f = static_cast<AdFormat>(i);
        // A banner or mrec key is passed over without an error, because those formats have no show
        // time.
        if (!IsFullScreen(f)) continue;
        std::string name(AdFormatName(f));
        // Zero is refused here, unlike for the other times: Advance would close such an ad at its
        // first step after the show.
        ReadNumber(*show, name.c_str(), 0.05f, 3600, out.showSeconds[static_cast<std::size_t>(i)],
                   "simulation.showSeconds", errors);
      }
    }
  }
}

bool AdNetworkSettings::Load(const std::filesystem::path& file, AdNetworkSettings& out,
                             std::vector<std::string>& errors) {
  // With an error code, a missing file becomes an error line instead of an exception.
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    errors.push_back(file.string() + ": cannot be read (" + ec.message() + ")");
    return false;
  }
  if (size > kMaxFileBytes) {
    errors.push_back(file.string() + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  auto v = ParseJson(text.str(), &why, JsonLimits{kMaxFileBytes, 16});
  if (!v) {
    errors.push_back(file.string() + ": " + why);
    return false;
  }
  // Collected apart from errors, so that the file path can be put before these lines only.
  std::vector<std::string> local;
  Read(*v, out, local);
  for (auto& e : local) errors.push_back(file.string() + ": " + e);
  return true;
}

}  // namespace aq
