#include "platform/store/store.h"

#include <chrono>
#include <ctime>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/services/user_folders.h"
#include "platform/store/store_database.h"

namespace aq {
namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  out += std::string(suffix);
  return out;
}

std::string LocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return "00000000-000000";
  return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min, local.tm_sec);
}

// Renames the file (and its log files, which belong to it) to an unused
// "<name>.corrupt-YYYYMMDD-HHMMSS[-N]" beside it; returns the new path, or nullopt.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const std::string base = file.filename().string() + ".corrupt-" + LocalStamp();
  for (int n = 1; n <= 1000; ++n) {
    const fs::path target = file.parent_path() / (n == 1 ? base : fmt::format("{}-{}", base, n));
    if (Exists(target) || Exists(WithSuffix(target, "-wal")) || Exists(WithSuffix(target, "-shm"))) continue;
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
    for (std::string_view side : {"-wal", "-shm"}) {
      const fs::path from = WithSuffix(file, side);
      if (!Exists(from)) continue;
      fs::rename(from, WithSuffix(target, side), ec);
      // A stale log left beside the fresh store must not be replayed into it.
      if (ec) fs::remove(from, ec);
    }
    return target;
  }
  error = "no unused name is left";
  return std::nullopt;
}

Store::Entry ToEntry(const std::string& key, const StoredValue& v) {
  return Store::Entry{key, v.kind, v.i, v.f, v.s};
}

}  // namespace

struct Store::Impl {
  using Clock = std::chrono::steady_clock;
  // How often a store that cannot be written tries again (to open, or to commit).
  static constexpr Clock::duration kRetryEvery = std::chrono::seconds(1);

  fs::path file;                       // empty for a store in memory only
  std::unique_ptr<StoreDatabase> db;   // null while the file cannot be written
  std::map<std::string, StoredValue, std::less<>> values;
  // Keys whose value in memory is not yet committed.
  std::set<std::string, std::less<>> unsaved;
  bool clearPending = false;   // a DeleteAll not yet committed
  bool failing = false;        // the last commit (or open) failed and was logged
  Clock::time_point nextRetry{};

  [[nodiscard]] const StoredValue* Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }

  void Set(std::string_view key, StoredValue v) {
    const auto it = values.find(key);
    if (it != values.end() && it->second.SameAs(v)) return;  // nothing new to commit
    if (it != values.end()) {
      it->second = std::move(v);
    } else {
      values.emplace(std::string(key), std::move(v));
    }
    if (!unsaved.contains(key)) unsaved.emplace(key);
  }

  [[nodiscard]] bool HasPending() const { return clearPending || !unsaved.empty(); }

  // Commits every pending change in one transaction. A store that cannot be written
  // tries again at most once every kRetryEvery unless now is set (an explicit flush).
  void Commit(bool now) {
    if (file.empty()) {
      unsaved.clear();
      clearPending = false;
      return;
    }
    // An explicit commit runs even when empty: it finds a file removed under us.
    if (db && !HasPending() && !now) return;
    if (failing && !now && Clock::now() < nextRetry) return;
    if (!db && !Reopen()) return;
    if (!HasPending() && !now) return;

    std::string error;
    StoreWriteResult result = WritePending(error);
    if (result == StoreWriteResult::FileMoved) {
      // The file was deleted or renamed while open: make it again at its place with every
      // value, so the progress is not lost when the game ends.
      auto reopened = StoreDatabase::Open(file, /*patient=*/false);
      if (reopened.db) {
        db = std::move(reopened.db);
        clearPending = true;
        for (const auto& [key, value] : values) unsaved.insert(key);
        result = WritePending(error);
        if (result == StoreWriteResult::Ok) {
          const std::string line = fmt::format("store {}: the file was removed while in use; wrote it again with all {} values",
                                               file.string(), values.size());
          // After a run of failures this is the good news that ends it, not a new error.
          failing ? Log(line) : LogError(line);
          failing = false;
          return;
        }
      } else {
        error = fmt::format("the file was removed and cannot be made again: {}", reopened.message);
      }
    }
    if (result == StoreWriteResult::Ok) {
      if (failing) Log(fmt::format("store {}: saving works again; the values kept in memory are saved", file.string()));
      failing = false;
      return;
    }
    NoteFailure(fmt::format("could not save progress ({})", error));
  }

  // One error line for a run of failures, not one per frame or per write.
  void NoteFailure(std::string_view why) {
    nextRetry = Clock::now() + kRetryEvery;
    if (failing) return;
    failing = true;
    LogError(fmt::format("store {}: {}; progress is kept in memory and saved when the file can be written again",
                         file.string(), why));
  }

  // Opens the file for writing after it could not be; its rows replace every value that
  // has no newer write in memory.
  [[nodiscard]] bool Reopen() {
    auto opened = StoreDatabase::Open(file, /*patient=*/false);  // between frames: no long waits
    if (!opened.db) {
      nextRetry = Clock::now() + kRetryEvery;
      return false;
    }
    db = std::move(opened.db);
    if (!clearPending) {
      for (auto& row : opened.rows) {
        if (!unsaved.contains(row.key)) values.insert_or_assign(std::move(row.key), std::move(row.value));
      }
    }
    if (!HasPending()) {
      failing = false;
      Log(fmt::format("store {}: the file can be written again; progress is saved", file.string()));
    }
    return true;
  }

  [[nodiscard]] StoreWriteResult WritePending(std::string& error) {
    std::vector<StoreDatabase::RowRef> rows;
    rows.reserve(unsaved.size());
    for (const auto& key : unsaved) {
      const StoredValue* v = Find(key);
      if (v != nullptr) rows.emplace_back(key, v);
    }
    const StoreWriteResult result = db->Write(rows, clearPending, error);
    if (result == StoreWriteResult::Ok) {
      unsaved.clear();
      clearPending = false;
    }
    return result;
  }
};

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Store::~Store() {
  impl_->Commit(true);
  if (!impl_->db || impl_->HasPending()) return;
  std::string error;
  if (!impl_->db->Checkpoint(error)) Log(fmt::format("store {}: checkpoint failed ({})", impl_->file.string(), error));
}

std::unique_ptr<Store> Store::OpenInMemory() { return std::unique_ptr<Store>(new Store(std::make_unique<Impl>())); }

std::unique_ptr<Store> Store::OpenFile(const fs::path& file) {
  if (file.empty()) {
    LogError("store: no file given; progress is kept in memory only for this run");
    return OpenInMemory();
  }
  auto impl = std::make_unique<Impl>();
  impl->file = file;
  // The store reads what it can and keeps new values in memory; Commit retries the file.
  auto unavailable = [&impl](std::string_view why) {
    auto read = StoreDatabase::ReadOnly(impl->file);
    for (auto& row : read.rows) impl->values.insert_or_assign(std::move(row.key), std::move(row.value));
    impl->NoteFailure(fmt::format("progress is not being saved ({}); read {} saved values", why, impl->values.size()));
    return std::unique_ptr<Store>(new Store(std::move(impl)));
  };
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return unavailable(fmt::format("cannot create the folder {}: {}", file.parent_path().string(), ec.message()));
  }

  auto opened = StoreDatabase::Open(file);
  if (!opened.db && opened.error == StoreDatabaseError::NotAStore && Exists(file)) {
    std::string moveError;
    const auto aside = MoveAside(file, moveError);
    if (!aside) {
      return unavailable(fmt::format("the file cannot be read as a store ({}) and cannot be moved aside ({})",
                                     opened.message, moveError));
    }
    LogError(fmt::format("store {} cannot be read as a store ({}); moved it to {} and started a fresh store",
                         file.string(), opened.message, aside->string()));
    opened = StoreDatabase::Open(file);
  }
  if (!opened.db) return unavailable(opened.message);

  impl->db = std::move(opened.db);
  for (auto& row : opened.rows) impl->values.insert_or_assign(std::move(row.key), std::move(row.value));
  return std::unique_ptr<Store>(new Store(std::move(impl)));
}

int Store::GetInt(std::string_view key, int def) const {
  const StoredValue* v = impl_->Find(key);
  return v != nullptr && v->kind == StoreKind::Int ? v->i : def;
}

float Store::GetFloat(std::string_view key, float def) const {
  const StoredValue* v = impl_->Find(key);
  return v != nullptr && v->kind == StoreKind::Float ? v->f : def;
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
  const StoredValue* v = impl_->Find(key);
  return v != nullptr && v->kind == StoreKind::Text ? v->s : std::string(def);
}

void Store::SetInt(std::string_view key, int v) { impl_->Set(key, StoredValue{StoreKind::Int, v, 0.0f, {}}); }

void Store::SetFloat(std::string_view key, float v) { impl_->Set(key, StoredValue{StoreKind::Float, 0, v, {}}); }

void Store::SetString(std::string_view key, std::string_view v) {
  impl_->Set(key, StoredValue{StoreKind::Text, 0, 0.0f, std::string(v)});
}

bool Store::HasKey(std::string_view key) const { return impl_->Find(key) != nullptr; }

std::optional<StoreKind> Store::KindOf(std::string_view key) const {
  const StoredValue* v = impl_->Find(key);
  if (v == nullptr) return std::nullopt;
  return v->kind;
}

void Store::DeleteAll() {
  impl_->values.clear();
  impl_->unsaved.clear();
  impl_->clearPending = true;
}

void Store::Commit() { impl_->Commit(false); }

void Store::Flush() {
  impl_->Commit(true);
}

bool Store::Saving() const { return !impl_->file.empty() && impl_->db != nullptr && !impl_->failing; }

std::vector<Store::Entry> Store::Entries() const {
  std::vector<Entry> out;
  out.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) out.push_back(ToEntry(key, value));
  return out;
}

const fs::path& Store::File() const { return impl_->file; }

fs::path DefaultStoreFile() {
  return UserBaseFolder("XDG_DATA_HOME", fs::path(".local") / "share") / "apequake" / "progress.db";
}

}  // namespace aq
