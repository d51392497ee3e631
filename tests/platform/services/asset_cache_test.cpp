/*
 * Runs AssetCache against real temporary folders and checks what Write leaves on disk and what
 * Read accepts back. An entry is found by kind, name and version together with the second
 * constructor argument, and the tests vary each of these in turn. The damage test edits the stored
 * file in place through FileOf, so Read has to detect the change from the bytes alone. Each test
 * owns its TempDir; only the LogSink is shared, so the test that silences its echo turns it back
 * on.
 */
#include "platform/services/asset_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace aq {
namespace {
namespace fs = std::filesystem;

std::vector<std::byte> Bytes(const std::string& text) {
  std::vector<std::byte> out;
  for (char c : text) out.push_back(static_cast<std::byte>(c));
  return out;
}

// A file that cannot be opened reads as an empty string, with no error raised.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation matters for the damage cases that shorten the file, since the old tail would
// otherwise stay. The stream is a temporary, so the file is closed when the statement ends.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(AssetCache, ReadsBackWhatWasWrittenUnderTheSameKeyOnly) {
  test::TempDir dir;
  const AssetCache cache(dir.Path(), "build-1");
  // The payload is 100003 bytes, and its tail differs from the filler so that a lost or repeated
  // end shows up.
  const std::vector<std::byte> payload = Bytes(std::string(100000, 'q') + "end");
  EXPECT_FALSE(cache.Read("clips", "Music1", 1)) << "nothing written yet";
  ASSERT_TRUE(cache.Write("clips", "Music1", 1, payload));
  EXPECT_EQ(cache.Read("clips", "Music1", 1), payload);
  EXPECT_EQ(AssetCache(dir.Path(), "build-1").Read("clips", "Music1", 1), payload) << "a later start reads it";

  // Each of the next four lookups changes one part of the key, so a hit would mean that part is
  // ignored.
  EXPECT_FALSE(cache.Read("clips", "Music1", 2)) << "another generator version";
  EXPECT_FALSE(AssetCache(dir.Path(), "build-2").Read("clips", "Music1", 1)) << "another build";
  EXPECT_FALSE(cache.Read("textures", "Music1", 1)) << "another kind";
  EXPECT_FALSE(cache.Read("clips", "Music2", 1)) << "another name";

  // Rewriting replaces, and an empty payload is a value like any other.
  ASSERT_TRUE(cache.Write("clips", "Music1", 1, {}));
  // An empty vector is a found entry of zero bytes, which is not the same as the absent result
  // tested above.
  EXPECT_EQ(cache.Read("clips", "Music1", 1), std::vector<std::byte>{});
  // No temporary file stays behind.
  std::size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir.Path())) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u);
}

TEST(AssetCache, ADamagedFileReadsAsAbsentAndIsRepairedByTheNextWrite) {
  struct Damage {
    const char* what;
    std::function<std::string(std::string)> apply;
  };
  // The flipped byte sits at the middle of the file, which is payload as long as whatever precedes
  // the 3000 payload bytes is shorter than they are.
  const Damage damages[] = {
      {"empty file", [](std::string) { return std::string(); }},
      {"header only", [](std::string s) { return s.substr(0, 40); }},
      {"truncated by one byte", [](std::string s) { return s.substr(0, s.size() - 1); }},
      {"one byte more", [](std::string s) { return s + "x"; }},
      {"a payload byte flipped", [](std::string s) { s[s.size() / 2] ^= 0x20; return s; }},
      {"the magic changed", [](std::string s) { s[0] = 'X'; return s; }},
      {"the size field changed", [](std::string s) { s[24] ^= 1; return s; }},
      {"not a cache file", [](std::string) { return std::string(5000, '\xff'); }},
  };
  test::TempDir dir;
  const AssetCache cache(dir.Path(), "salt");
  const std::vector<std::byte> payload = Bytes(std::string(3000, 'p'));
  const fs::path file = cache.FileOf("textures", "road");
  for (const Damage& d : damages) {
    // Every round starts from an intact file, so the damages do not add up.
    ASSERT_TRUE(cache.Write("textures", "road", 1, payload));
    WriteFile(file, d.apply(ReadFile(file)));
    EXPECT_FALSE(cache.Read("textures", "road", 1)) << d.what;
    ASSERT_TRUE(cache.Write("textures", "road", 1, payload)) << d.what;
    EXPECT_EQ(cache.Read("textures", "road", 1), payload) << d.what;
  }
  // The file has to go first, because a directory cannot be created over an existing file.
  fs::remove(file);
  fs::create_directory(file);  // a folder where the file should be
  EXPECT_FALSE(cache.Read("textures", "road", 1));
  EXPECT_FALSE(cache.Write("textures", "road", 1, payload));
}

TEST(AssetCache, EveryNameStaysInsideTheFolderAndKeepsAFileOfItsOwn) {
  test::TempDir dir;
  const AssetCache cache(dir.Path() / "cache", "");
  // Replacing awkward characters with an underscore would not be enough: "a/b", "a_b" and "a b"
  // would all become "a_b".
  const std::vector<std::string> names{"../escape", "/etc/passwd", "a/b", "a_b", "a b", "..", "", "Ünïcode"};
  std::vector<fs::path> files;
  for (const std::string& name : names) {
    const fs::path file = cache.FileOf("clips", name);
    EXPECT_EQ(file.parent_path(), dir.Path() / "cache" / "clips") << name;
    ASSERT_TRUE(cache.Write("clips", name, 1, Bytes(name))) << name;
    files.push_back(file);
  }
  // Reading starts only after all the writes, so a name whose file was overwritten by a later one
  // returns the wrong payload.
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(cache.Read("clips", names[i], 1), Bytes(names[i])) << names[i];
  // std::unique compares neighbours only, so equal paths must be sorted next to each other first.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(std::unique(files.begin(), files.end()), files.end()) << "two names share a file";
  EXPECT_FALSE(fs::exists(dir.Path() / "escape"));
}

TEST(AssetCache, AFolderThatCannotBeWrittenGivesNoCache) {
  test::TempDir dir;
  // Nothing can be created beneath a regular file, whatever the user's permissions, so the failure
  // does not depend on who runs the test.
  WriteFile(dir.Path() / "plain-file", "x");
  LogSink::SetEcho(false);
  LogSink::Clear();
  EXPECT_EQ(AssetCache::Open(dir.Path() / "plain-file" / "cache", "s"), nullptr);
  EXPECT_TRUE(LogSink::Contains("cannot be written"));
  LogSink::SetEcho(true);

  // A cache whose folder went away later just stores nothing.
  const AssetCache gone(dir.Path() / "plain-file" / "cache", "s");
  EXPECT_FALSE(gone.Write("clips", "Hit", 1, Bytes("abc")));
  EXPECT_FALSE(gone.Read("clips", "Hit", 1));

  // Neither "fresh" nor "cache" exists yet, so Open has to create the whole chain.
  const auto opened = AssetCache::Open(dir.Path() / "fresh" / "cache", "s");
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(fs::is_directory(dir.Path() / "fresh" / "cache"));
  EXPECT_TRUE(fs::is_empty(dir.Path() / "fresh" / "cache")) << "the writability probe is removed";
}

}  // namespace
}  // namespace aq
