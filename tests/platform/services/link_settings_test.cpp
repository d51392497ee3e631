// Named links from a settings file: a broken file or field is named in the error, and the
// links read before it are kept.
#include "platform/services/link_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/links.h"

namespace aq {
namespace {

// The process id keeps test runs going on at the same time from sharing a file. The stream closes
// at the end of its statement, so the text is on disk before the path is returned.
std::string WriteFile(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".json");
  std::ofstream(path) << text;
  return path.string();
}

TEST(LinkSettings, ReadsNamedLinksAndNamesTheBrokenField) {
  std::string error;
  // One valid and one wrongly typed field show that a bad field costs only itself: rateUs is kept
  // and moreGames reads as empty.
  const std::string good = WriteFile("links-good", R"({"rateUs": "https://a.example/x", "moreGames": 5})");
  LinkSettings links = LinkSettings::Read(good, &error);
  EXPECT_EQ(links.Url("rateUs"), "https://a.example/x");
  EXPECT_EQ(links.Url("moreGames"), "");
  EXPECT_NE(error.find(good), std::string::npos) << error;
  EXPECT_NE(error.find("moreGames: expected a text"), std::string::npos) << error;

  // Without clearing, text from the first read could satisfy the check on the second.
  error.clear();
  const std::string broken = WriteFile("links-broken", "{ not json");
  links = LinkSettings::Read(broken, &error);
  EXPECT_EQ(links.Url("rateUs"), "");
  EXPECT_NE(error.find(broken), std::string::npos) << error;
  // A name without a URL is refused by Open.
  EXPECT_FALSE(links.Open("rateUs"));
  std::filesystem::remove(good);
  std::filesystem::remove(broken);
}

TEST(LinkSettings, ShippedLinksAreAllowedUrls) {
  std::string error;
  // A missing or malformed file would fill the error, so an empty one shows that the file was read
  // in full.
  const LinkSettings links = LinkSettings::Read(std::string(AQ_ASSET_DIR) + "/config/links.json", &error);
  EXPECT_TRUE(error.empty()) << error;
  for (const char* name : {"rateUs", "moreGames", "videoChannel", "freeDownload"})
    EXPECT_TRUE(Links::IsAllowedUrl(links.Url(name))) << name;
}

}  // namespace
}  // namespace aq
