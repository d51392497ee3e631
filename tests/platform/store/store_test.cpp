/*
 * Drives Store through its public calls and checks what ends up in memory, on disk and in the log.
 * One parameterized fixture runs the shared key and value behaviour on a file store and on an
 * in-memory one; the other tests put the file through crashes, corruption, locks, read-only
 * places, removal and lack of room. The failure tests share one idea: values stay readable from
 * the open store, a run of failures logs a single error line, and a later Commit or Flush saves
 * what was waiting. Reopening the file is how they prove what was really saved.
 */
#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "support/read_only_vfs.h"
#include "support/temp_dir.h"

namespace aq {
namespace {
namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with everything in it.
struct TempDir : test::TempDir {
  TempDir() : test::TempDir("aq-store-test") {}
};

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for both reading and writing keeps the existing contents, so bytes can be overwritten in
// the middle of a file. That mode fails when the file does not exist, and the second open then
// creates it.
void WriteBytes(const fs::path& p, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(p, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(p, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files beside the store that it moved aside.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
  // Matches names such as progress.db.corrupt-20240102-030405, with an optional counter like -1
  // after it. The whole name has to match, so other files beside the store are not counted.
  static const std::regex kName(R"(progress\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (std::regex_match(e.path().filename().string(), kName)) out.push_back(e.path());
  return out;
}

std::size_t ErrorLines() {
  std::size_t n = 0;
  for (const auto& line : LogSink::Lines()) n += line.isError ? 1 : 0;
  return n;
}

// Plain comparison would be too loose and too strict at once: 0.0f equals -0.0f although their
// bits differ, and a NaN never equals itself.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Silences the echo and empties the log before each test, so the error counts start from zero. The
// echo is global and has to be turned on again afterwards.
class QuietLog : public ::testing::Test {
 protected:
  void SetUp() override {
    LogSink::SetEcho(false);
    LogSink::Clear();
  }
  void TearDown() override { LogSink::SetEcho(true); }
};

// The behaviour every store shares, run on a file store and on an in-memory one.
class AnyStore : public QuietLog, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    // The override hides the base SetUp, so it must be called explicitly or the log would keep
    // lines from earlier tests.
    QuietLog::SetUp();
    store_ = GetParam() ? Store::OpenFile(dir_.Path() / "progress.db") : Store::OpenInMemory();
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use store_
    // without checking it.
    ASSERT_NE(store_, nullptr);
  }
  // Members are destroyed in reverse order, so the store closes its file before the folder is
  // removed. Keep dir_ declared first.
  TempDir dir_;
  std::unique_ptr<Store> store_;
};

TEST_P(AnyStore, AbsentKeysAndOtherKindsReadAsTheDefault) {
  EXPECT_EQ(store_->GetInt("missing"), 0);
  EXPECT_EQ(store_->GetInt("missing", 7), 7);
  EXPECT_EQ(store_->GetFloat("missing"), 0.0f);
  EXPECT_EQ(store_->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store_->GetString("missing"), "");
  EXPECT_EQ(store_->GetString("missing", "none"), "none");
  EXPECT_FALSE(store_->HasKey("missing"));
  EXPECT_EQ(store_->KindOf("missing"), std::nullopt);

  store_->SetInt("TotalCoins", 1000);
  store_->SetFloat("SetVolume", 1.0f);
  store_->SetString("LastSpinTime", "01/02/2024 03:04:05");
  EXPECT_EQ(store_->GetInt("TotalCoins", 5), 1000);
  EXPECT_EQ(store_->GetFloat("SetVolume", 5), 1.0f);
  EXPECT_EQ(store_->GetString("LastSpinTime", "x"), "01/02/2024 03:04:05");
  // A key of another kind is not converted.
  EXPECT_EQ(store_->GetFloat("TotalCoins", 5), 5.0f);
  EXPECT_EQ(store_->GetString("TotalCoins", "x"), "x");
  EXPECT_EQ(store_->GetInt("SetVolume", 5), 5);
  EXPECT_EQ(store_->GetInt("LastSpinTime", 5), 5);
  // Keys compare with case.
  EXPECT_FALSE(store_->HasKey("totalcoins"));
  // Asking for an absent key or for another kind is ordinary use and logs no error.
  EXPECT_EQ(ErrorLines(), 0u);
}

TEST_P(AnyStore, WritingAnotherKindReplacesValueAndKind) {
  store_->SetInt("k", 3);
  store_->SetString("k", "three");
  EXPECT_EQ(store_->KindOf("k"), StoreKind::Text);
  EXPECT_EQ(store_->GetInt("k", -1), -1);
  EXPECT_EQ(store_->GetString("k"), "three");
  store_->SetFloat("k", 3.5f);
  EXPECT_EQ(store_->KindOf("k"), StoreKind::Float);
  EXPECT_EQ(store_->GetString("k", "gone"), "gone");
  // A key has one value of one kind; three writes of different kinds still leave a single entry.
  ASSERT_EQ(store_->Entries().size(), 1u);
  EXPECT_EQ(store_->Entries()[0].kind, StoreKind::Float);
}

TEST_P(AnyStore, DeleteAllRemovesEveryKeyAndTheStoreKeepsWorking) {
  store_->SetInt("a", 1);
  store_->SetString("b", "2");
  store_->DeleteAll();
  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_TRUE(store_->Entries().empty());
  store_->SetInt("a", 5);  // the same value as before must not be skipped as unchanged
  store_->SetInt("c", 1);
  EXPECT_EQ(store_->GetInt("a"), 5);
  if (GetParam()) {
    // Nothing was committed explicitly, so the reopened file also shows that closing the store
    // saves pending changes.
    store_.reset();
    const auto reopened = Store::OpenFile(dir_.Path() / "progress.db");
    ASSERT_EQ(reopened->Entries().size(), 2u);
    EXPECT_EQ(reopened->GetInt("a"), 5);
    EXPECT_FALSE(reopened->HasKey("b"));
  }
}

// The order goes byte by byte, not by number or alphabet: "Car10" comes before "Car2" because '1'
// is less than '2', and capitals come before "a" and "b".
TEST_P(AnyStore, EntriesAreSortedByKeyWithTheirKinds) {
  store_->SetString("b", "x");
  store_->SetInt("Car2", 5);
  store_->SetFloat("a", 0.5f);
  store_->SetInt("Car10", 1);
  const auto entries = store_->Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].key, "Car10");
  EXPECT_EQ(entries[1].key, "Car2");
  EXPECT_EQ(entries[1].i, 5);
  EXPECT_EQ(entries[2].key, "a");
  EXPECT_EQ(entries[2].kind, StoreKind::Float);
  EXPECT_EQ(entries[2].f, 0.5f);
  EXPECT_EQ(entries[3].s, "x");
  // Only the store opened on a file reports a path.
  EXPECT_EQ(store_->File().empty(), !GetParam());
}

// Bool() runs every test twice, and the lambda gives the two runs readable names.
INSTANTIATE_TEST_SUITE_P(Store, AnyStore, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "InMemory"; });

using StoreFile = QuietLog;

TEST_F(StoreFile, EveryValueSurvivesAReopenBitForBit) {
  TempDir dir;
  const fs::path file = dir.Path() / "progress.db";
  const std::vector<int> ints = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // These are the values that a detour through text or a wider type is likely to change: negative
  // zero, a repeating fraction, the smallest denormal, the largest finite value, infinity and NaN.
  const std::vector<float> floats = {0.0f, -0.0f, 1.0f / 3.0f, std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
  // The explicit length of 10 keeps the part after the NUL, which a plain literal would lose.
  const std::vector<std::string> texts = {"", "plain", "gr\xc3\xbc\xc3\x9f", std::string("nul\0inside", 10),
                                          "'); DROP TABLE entries; --"};
  // Keys are outside input: quotes and SQL in a key are just bytes.
  const std::vector<std::string> keys = {"", "key with spaces", "\"quoted\" 'key'", "x'; DELETE FROM entries; --"};
  {
    const auto store = Store::OpenFile(file);
    for (std::size_t n = 0; n < ints.size(); ++n) store->SetInt(fmt::format("int{}", n), ints[n]);
    for (std::size_t n = 0; n < floats.size(); ++n) store->SetFloat(fmt::format("float{}", n), floats[n]);
    for (std::size_t n = 0; n < texts.size(); ++n) store->SetString(fmt::format("text{}", n), texts[n]);
    // The values run from 100 to 103, so neither the default of 0 nor a mix-up between keys can
    // pass.
    for (std::size_t n = 0; n < keys.size(); ++n) store->SetInt(keys[n], static_cast<int>(n) + 100);
    EXPECT_EQ(store->File(), file);
  }
  const auto store = Store::OpenFile(file);
  // That makes 4 + 7 + 5 + 4 = 20 entries; a smaller number would mean two keys had been merged.
  EXPECT_EQ(store->Entries().size(), ints.size() + floats.size() + texts.size() + keys.size());
  // The default of 42 is not among the written values, so a lost key cannot look correct.
  for (std::size_t n = 0; n < ints.size(); ++n) EXPECT_EQ(store->GetInt(fmt::format("int{}", n), 42), ints[n]);
  for (std::size_t n = 0; n < floats.size(); ++n) {
    const float got = store->GetFloat(fmt::format("float{}", n), 42);
    // Any NaN is accepted for a NaN; every other value must match bit for bit.
    EXPECT_TRUE(SameBits(got, floats[n]) || (std::isnan(got) && std::isnan(floats[n])))
        << "float " << n << ": wrote " << floats[n] << ", read " << got;
  }
  for (std::size_t n = 0; n < texts.size(); ++n) EXPECT_EQ(store->GetString(fmt::format("text{}", n), "?"), texts[n]);
  for (std::size_t n = 0; n < keys.size(); ++n) EXPECT_EQ(store->GetInt(keys[n]), static_cast<int>(n) + 100) << keys[n];
  EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(StoreFile, WritesReachTheFileWhenTheFrameCommitsThemAndNotBefore) {
  TempDir dir;
  const fs::path file = dir.Path() / "progress.db";
  { const auto store = Store::OpenFile(file); }  // created beforehand so the child only writes
  // The write happens in a child process so that it can die without running destructors while the
  // parent goes on to inspect the file.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child opens its own store after the fork, because an SQLite connection must not be
    // carried across one.
    const auto store = Store::OpenFile(file);
    store->SetInt("CurrentLevel", 7);
    store->SetString("LastSpinTime", "05/06/2024 07:08:09");
    store->Commit();
    store->SetInt("TotalCoins", 500);  // a frame that never finished
    _exit(0);  // a crash: no destructor, no flush, no close
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Confirms that the child reached its _exit; a child killed by a signal earlier would make the
  // checks below meaningless.
  ASSERT_TRUE(WIFEXITED(status));
  const auto store = Store::OpenFile(file);
  EXPECT_EQ(store->GetInt("CurrentLevel"), 7);
  EXPECT_EQ(store->GetString("LastSpinTime"), "05/06/2024 07:08:09");
  EXPECT_FALSE(store->HasKey("TotalCoins"));
}

TEST_F(StoreFile, ClosingMovesTheLogIntoTheMainFile) {
  TempDir dir;
  const fs::path file = dir.Path() / "progress.db";
  {
    const auto store = Store::OpenFile(file);
    for (int n = 0; n < 50; ++n) {
      store->SetInt(fmt::format("k{}", n), n);
      // Committing each value on its own puts many transactions into the write-ahead log, so there
      // is something to move when the store closes.
      store->Commit();
    }
    const fs::path wal = fs::path(file.string() + "-wal");
    ASSERT_TRUE(fs::exists(wal));
    EXPECT_GT(fs::file_size(wal), 0u);
  }
  // The main file alone now holds the values: a copy of it without the log reads them.
  const fs::path copy = dir.Path() / "copy.db";
  // Only the main file is copied, so any value still in the log would be missing from the copy.
  fs::copy_file(file, copy);
  EXPECT_EQ(Store::OpenFile(copy)->GetInt("k49"), 49);
}

// An unreadable file of each sort is moved aside under a dated name and replaced by a
// fresh store that then works across reopens.
struct BadFile {
  const char* name;
  // The makers return void because GoogleTest's ASSERT macros can only be used in functions that
  // do.
  void (*make)(const fs::path& file);
};

// The length of 26 covers 22 characters of text, three odd bytes and the literal's closing NUL.
void Garbage(const fs::path& file) { WriteBytes(file, std::string("this is not a database\x01\x02\xff", 26)); }

// This is a valid SQLite file with someone else's table, so opening it succeeds and only a look at
// its contents shows it is not a store.
void ForeignDatabase(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

void DamagedStore(const fs::path& file) {
  {
    const auto store = Store::OpenFile(file);
    // 400 values of 40 bytes make at least 16000 bytes, enough to spread over several 4096-byte
    // pages.
    for (int n = 0; n < 400; ++n) store->SetString(fmt::format("key{}", n), std::string(40, 'v'));
    store->Flush();
  }
  // The size must exceed 12288 bytes, so that the page overwritten next, bytes 8192 to 12287, lies
  // wholly inside the file.
  ASSERT_GT(fs::file_size(file), 3 * 4096u);
  WriteBytes(file, std::string(4096, '\x5a'), 2 * 4096);  // wipe one page of the table
}

void TruncatedStore(const fs::path& file) {
  DamagedStore(file);
  // Cuts the file to 4196 bytes, one full page and 100 bytes of the next, so it ends in the middle
  // of a page.
  fs::resize_file(file, 4096 + 100);
}

class UnreadableFile : public QuietLog, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableFile, IsMovedAsideAndAFreshStoreStarts) {
  TempDir dir;
  const fs::path file = dir.Path() / "progress.db";
  GetParam().make(file);
  // Taken after the damage is done, because the file set aside must hold exactly these bytes.
  const std::string original = ReadBytes(file);
  // Making the bad file may itself open a store, so the log is emptied to count only what the next
  // open reports.
  LogSink::Clear();

  auto store = Store::OpenFile(file);
  ASSERT_NE(store, nullptr);
  const auto aside = AsideFiles(dir.Path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), original);
  ASSERT_EQ(ErrorLines(), 1u);
  // The single error line has to name both the original path and the new one, so that the old file
  // can be found again.
  const std::string line = LogSink::Lines().back().text;
  EXPECT_NE(line.find(file.string()), std::string::npos) << line;
  EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;

  EXPECT_EQ(store->File(), file);
  EXPECT_TRUE(store->Entries().empty());
  store->SetInt("TotalCoins", 1000);
  // Closes the store first, so the open below reads what was saved and not a connection still in
  // use.
  store.reset();
  LogSink::Clear();
  store = Store::OpenFile(file);
  EXPECT_EQ(store->GetInt("TotalCoins"), 1000);
  EXPECT_EQ(ErrorLines(), 0u);
  // Still one file set aside: the second open accepted the replacement and moved nothing.
  EXPECT_EQ(AsideFiles(dir.Path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Store, UnreadableFile,
                         ::testing::Values(BadFile{"Garbage", Garbage}, BadFile{"ForeignDatabase", ForeignDatabase},
                                           BadFile{"DamagedStore", DamagedStore},
                                           BadFile{"TruncatedStore", TruncatedStore}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFile, EachSetAsideFileGetsItsOwnName) {
  TempDir dir;
  const fs::path file = dir.Path() / "progress.db";
  for (int n = 0; n < 3; ++n) {
    // From the second round on this overwrites the start of the fresh store left by the previous
    // open, which makes it unreadable again.
    Garbage(file);
    EXPECT_NE(Store::OpenFile(file), nullptr);
  }
  // The rounds can fall within the same second, so a date and time alone would not keep the names
  // apart.
  EXPECT_EQ(AsideFiles(dir.Path()).size(), 3u);
}

// Another connection holding the file locked for writing until Release.
class Lock {
 public:
  explicit Lock(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    // Exclusive locking mode holds on to the file locks, and the open transaction with a pending
    // update keeps other writers out. The update needs the entries table, so a store must already
    // have been created at this path; its effect is rolled back by Release.
    EXPECT_EQ(sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE entries SET value = 1;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  ~Lock() { Release(); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  void Release() {
    // Release can run twice, once from the test and once from the destructor; the null pointer
    // turns the second call into a no-op.
    if (db_ == nullptr) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(StoreFile, ALockedFileIsLeftAloneReadAndWrittenOnceTheLockIsReleased) {
  TempDir dir;
  const fs::path file = dir.Path() / "progress.db";
  { Store::OpenFile(file)->SetInt("TotalCoins", 1000); }
  Lock lock(file);
  LogSink::Clear();

  const auto store = Store::OpenFile(file);
  // A lock is not damage, so the file must stay where it is.
  EXPECT_TRUE(AsideFiles(dir.Path()).empty());
  ASSERT_EQ(ErrorLines(), 1u);
  EXPECT_NE(LogSink::Lines().back().text.find("not being saved"), std::string::npos) << LogSink::Lines().back().text;
  EXPECT_FALSE(store->Saving());
  EXPECT_EQ(store->GetInt("TotalCoins"), 1000) << "the saved progress is read";
  // The change is kept in memory and must reach the file after the lock is gone.
  store->SetInt("CurrentLevel", 2);
  store->Commit();
  EXPECT_EQ(store->GetInt("CurrentLevel"), 2);
  {
    const fs::path other = dir.Path() / "other.db";
    const auto saved = Store::OpenFile(other);
    sqlite3* writer = nullptr;  // another program in the middle of a write
    ASSERT_EQ(sqlite3_open(other.c_str(), &writer), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for the first write.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogSink::Clear();
    saved->Flush();  // nothing to write: the other program's lock is no failure
    EXPECT_EQ(ErrorLines(), 0u);
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
  }
  LogSink::Clear();

  lock.Release();
  // The pause puts more than a second between the failed commit and the next one, which is the
  // commit expected to try the file again.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  store->Commit();  // a frame a second later finds the file free
  EXPECT_TRUE(store->Saving());
  EXPECT_EQ(ErrorLines(), 0u);
  // A second store is opened while the first is still open, so the values must come from the file
  // and not from the first store's memory.
  const auto reopened = Store::OpenFile(file);
  EXPECT_EQ(reopened->GetInt("TotalCoins"), 1000);
  EXPECT_EQ(reopened->GetInt("CurrentLevel"), 2);
}

// A file or folder that cannot be written: never moved aside, read, and saved to later.
class ReadOnlyPlace : public QuietLog, public ::testing::WithParamInterface<test::ReadOnlyVfs::Mode> {};

// The fault lasts as long as the ReadOnlyVfs guard. The same store object outlives it, so the test
// shows recovery without a reopen.
TEST_P(ReadOnlyPlace, KeepsTheSaveReadsItAndWritesOnceItCan) {
  TempDir dir;
  const fs::path file = dir.Path() / "progress.db";
  {
    const auto store = Store::OpenFile(file);
    store->SetInt("TotalCoins", 1000);
    store->SetString("LastSpinTime", "01/01/2024 00:00:00");
  }
  const std::string original = ReadBytes(file);
  LogSink::Clear();
  std::unique_ptr<Store> store;
  {
    const test::ReadOnlyVfs readOnly(GetParam());
    store = Store::OpenFile(file);
    EXPECT_EQ(store->GetInt("TotalCoins"), 1000);
    EXPECT_EQ(store->GetString("LastSpinTime"), "01/01/2024 00:00:00");
    store->SetInt("TotalCoins", 1200);
    // Two separate failing writes give the store two chances to log, yet only one line is allowed
    // below.
    store->Flush();
    store->SetInt("CurrentLevel", 5);
    store->Flush();
    EXPECT_FALSE(store->Saving());
  }
  EXPECT_TRUE(AsideFiles(dir.Path()).empty());
  // Comparing every byte shows that the save was neither changed nor replaced while it could not
  // be written.
  EXPECT_EQ(ReadBytes(file), original);
  EXPECT_EQ(ErrorLines(), 1u) << "one line, however many writes wait";

  // No new value is set here; this call alone has to save the two changes that were waiting.
  store->Flush();
  EXPECT_TRUE(store->Saving());
  store.reset();
  const auto reopened = Store::OpenFile(file);
  EXPECT_EQ(reopened->GetInt("TotalCoins"), 1200);
  EXPECT_EQ(reopened->GetInt("CurrentLevel"), 5);
  EXPECT_EQ(reopened->GetString("LastSpinTime"), "01/01/2024 00:00:00");
}

INSTANTIATE_TEST_SUITE_P(Store, ReadOnlyPlace,
                         ::testing::Values(test::ReadOnlyVfs::Mode::File, test::ReadOnlyVfs::Mode::Folder),
                         [](const auto& info) {
                           return std::string(info.param == test::ReadOnlyVfs::Mode::File ? "File" : "Folder");
                         });

TEST_F(StoreFile, AFolderInThePlaceOfTheFileIsMovedAside) {
  TempDir dir;
  const fs::path file = dir.Path() / "progress.db";
  // The folder is not empty, so it could not be removed like a single file. AsideFiles goes by
  // name only and therefore counts a folder too.
  fs::create_directories(file / "inside");
  const auto store = Store::OpenFile(file);
  EXPECT_EQ(AsideFiles(dir.Path()).size(), 1u);
  store->SetInt("k", 1);
  store->Flush();
  EXPECT_TRUE(store->Saving());
  EXPECT_EQ(ErrorLines(), 1u);
}

TEST_F(StoreFile, AFolderThatCannotBeMadeKeepsTheValuesInMemoryWithOneLine) {
  TempDir dir;
  // With a regular file as the parent, neither the folder nor the database can ever be created.
  WriteBytes(dir.Path() / "plain-file", "x");
  const auto store = Store::OpenFile(dir.Path() / "plain-file" / "progress.db");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_FALSE(store->Saving());
  store->SetInt("k", 1);
  store->Flush();
  store->Commit();
  EXPECT_EQ(store->GetInt("k"), 1);
  // The line logged while opening covers the later attempts as well.
  EXPECT_EQ(ErrorLines(), 1u);
}

TEST_F(StoreFile, AFileRemovedWhileOpenIsWrittenAgainWithEveryValue) {
  TempDir dir;
  const fs::path file = dir.Path() / "progress.db";
  const auto store = Store::OpenFile(file);
  store->SetInt("TotalCoins", 1000);
  store->SetString("LastSpinTime", "01/01/2024 00:00:00");
  store->Commit();
  // On POSIX systems an open file stays writable after it is unlinked, so writes could appear to
  // succeed and still be lost. The store has to notice that its path no longer leads to its file.
  fs::remove(file);
  fs::remove(file.string() + "-wal");
  fs::remove(file.string() + "-shm");
  LogSink::Clear();

  // Only one value changes after the removal, but all three must be in the new file, so the store
  // has to write its whole contents and not just the change.
  store->SetInt("CurrentLevel", 3);
  store->Commit();
  EXPECT_EQ(ErrorLines(), 1u);
  ASSERT_TRUE(fs::exists(file));
  const auto reopened = Store::OpenFile(file);
  EXPECT_EQ(reopened->GetInt("TotalCoins"), 1000);
  EXPECT_EQ(reopened->GetString("LastSpinTime"), "01/01/2024 00:00:00");
  EXPECT_EQ(reopened->GetInt("CurrentLevel"), 3);
}

TEST_F(StoreFile, FailedWritesKeepTheirValuesAndAreSavedOnceWritingWorksAgain) {
  TempDir dir;
  const fs::path folder = dir.Path() / "data";
  const fs::path file = folder / "progress.db";
  const auto store = Store::OpenFile(file);
  store->SetInt("TotalCoins", 1000);
  store->Commit();
  // Removing the folder as well means that recreating the file fails until the folder is back.
  fs::remove_all(folder);
  LogSink::Clear();

  // The failed steps are an overwrite, a DeleteAll and a new value. Their order counts when they
  // are saved later: TotalCoins must stay deleted, while LastSpinTime, set after the deletion,
  // must survive.
  store->SetInt("TotalCoins", 2000);
  store->Commit();
  store->DeleteAll();
  store->Flush();
  store->SetString("LastSpinTime", "01/01/2024 00:00:00");
  store->Flush();
  EXPECT_EQ(ErrorLines(), 1u) << "one line for the run of failed writes";
  EXPECT_EQ(store->GetString("LastSpinTime"), "01/01/2024 00:00:00");
  EXPECT_FALSE(store->HasKey("TotalCoins"));

  // Only the folder comes back; creating the database in it again is left to the store.
  fs::create_directories(folder);
  LogSink::Clear();
  store->SetInt("CurrentLevel", 4);
  store->Flush();
  EXPECT_EQ(ErrorLines(), 0u);
  const auto reopened = Store::OpenFile(file);
  EXPECT_EQ(reopened->GetString("LastSpinTime"), "01/01/2024 00:00:00");
  EXPECT_EQ(reopened->GetInt("CurrentLevel"), 4);
  // Shows that the deletion made while writing failed was not forgotten.
  EXPECT_FALSE(reopened->HasKey("TotalCoins"));
}

// Simulates a full disk: while the guard lives, no file may grow past a few hundred KiB.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Only the soft limit is lowered. The hard limit stays, as an ordinary process could not raise
    // it again when the guard ends.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the signal handler returns; in the other order, a write past the
    // limit in between would end the process.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  // Keeps what std::signal returned, so that nested or earlier handling of SIGXFSZ is put back as
  // it was.
  void (*previousHandler_)(int) = SIG_DFL;
};

TEST_F(StoreFile, ADiskFillingDuringPlayLogsOnceKeepsTheValuesAndSavesThemWhenSpaceReturns) {
  TempDir dir;
  const fs::path file = dir.Path() / "progress.db";
  const auto store = Store::OpenFile(file);
  store->SetInt("TotalCoins", 1000);
  store->Flush();
  // 1 MiB cannot fit under the 256 KiB limit set below, so the commit that carries it must fail.
  const std::string big(1 << 20, 'b');
  {
    // The limit applies to every file the process writes, so it is confined to this block and gone
    // before the checks.
    const FileSizeLimit full(256 * 1024);
    store->SetString("big", big);
    store->Commit();
    for (int frame = 0; frame < 5; ++frame) {
      // The frames write 1500 to 1504, so the last value, 1504, is the one that must be kept and
      // saved later.
      store->SetInt("TotalCoins", 1500 + frame);
      store->Commit();
      store->Flush();
    }
  }
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_FALSE(store->Saving());
  EXPECT_EQ(store->GetString("big"), big);
  EXPECT_EQ(store->GetInt("TotalCoins"), 1504);
  {
    // Reads the file through a second store while the first still holds unsaved values: it must
    // find the old 1000, with no part of the failed writes.
    const auto meanwhile = Store::OpenFile(file);
    EXPECT_EQ(meanwhile->GetInt("TotalCoins"), 1000) << "what was saved before stays";
  }

  store->SetInt("CurrentLevel", 2);
  store->Flush();  // room again: this commit also saves the writes that failed
  EXPECT_TRUE(store->Saving());
  const auto reopened = Store::OpenFile(file);
  EXPECT_EQ(reopened->GetString("big"), big);
  EXPECT_EQ(reopened->GetInt("TotalCoins"), 1504);
  EXPECT_EQ(reopened->GetInt("CurrentLevel"), 2);
}

// Sets or clears an environment variable for the life of the guard.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string before the change, because setenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist, so it is removed again rather than set
    // to an empty text.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the guard; a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(StoreDefaultFile, FollowsTheDataHomeAndFallsBackToTheHomeFolder) {
  // HOME stays fixed for the whole test while the inner guards change only XDG_DATA_HOME.
  const ScopedEnv home("HOME", "/home/player");
  {
    const ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(DefaultStoreFile(), fs::path("/data/home/apequake/progress.db"));
  }
  // Unset, empty and relative values all fall back to HOME. The cast gives the list a single
  // element type, which a bare nullptr beside literals would not allow to be deduced.
  for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    const ScopedEnv xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(DefaultStoreFile(), fs::path("/home/player/.local/share/apequake/progress.db"))
        << (ignored ? ignored : "(unset)");
  }
}

}  // namespace
}  // namespace aq
