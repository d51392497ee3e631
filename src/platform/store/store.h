#pragma once
// Persistent key-value store of typed values (32-bit integers, floats and texts) in a
// SQLite file in write-ahead-log mode. Reads and writes go to a copy in memory; the
// writes of one frame are committed together (and synced) when the frame ends and at
// each Flush, so a crash loses nothing a finished frame committed and a power cut at
// most the last frame. A file that is not a store is moved aside and a fresh store
// started; a file that cannot be written now (read-only, locked, full disk) is left
// alone, read as far as it can be, and retried. Nothing here throws. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/stored_value.h"

namespace aq {

class Store {
 public:
  /// One key with its kind; only the field of that kind is meaningful.
  struct Entry {
    std::string key;
    StoreKind kind = StoreKind::Int;
    int i = 0;
    float f = 0.0f;
    std::string s;
  };

  /// Opens (creating it and its folders if needed) the store file. A file that is not a
  /// store (not SQLite, another database, corrupt, a folder) is renamed to
  /// "<name>.corrupt-YYYYMMDD-HHMMSS" with one error line and a fresh store takes its
  /// place. A file that cannot be opened for writing is never moved: the store reads
  /// what it can, says once that progress is not being saved and why, keeps new values
  /// in memory and retries now and then; they are written when the file opens. Never null.
  [[nodiscard]] static std::unique_ptr<Store> OpenFile(const std::filesystem::path& file);
  /// A store that lives in memory only, for tests and throwaway runs. Never returns null.
  [[nodiscard]] static std::unique_ptr<Store> OpenInMemory();

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// The value, or def when the key is absent or holds another kind.
  [[nodiscard]] int GetInt(std::string_view key, int def = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float def = 0.0f) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view def = "") const;

  /// Sets the key to a value of this kind (replacing any other kind); visible at once and
  /// committed with the frame's other writes at the next Commit or Flush.
  void SetInt(std::string_view key, int v);
  void SetFloat(std::string_view key, float v);
  void SetString(std::string_view key, std::string_view v);

  [[nodiscard]] bool HasKey(std::string_view key) const;
  /// The kind of the key's value; nullopt when absent.
  [[nodiscard]] std::optional<StoreKind> KindOf(std::string_view key) const;
  /// Removes every key (committed like a write).
  void DeleteAll();
  /// Commits the writes made since the last commit in one transaction; the engine calls
  /// it when a frame ends. A failed commit logs one error line for the run of failures,
  /// keeps the values in memory and is retried at most once a second until it works.
  void Commit();
  /// Commits now, also retrying a file that could not be written a moment ago.
  void Flush();
  /// True while the values reach the file; false for a store in memory only or one
  /// whose file cannot be written now.
  [[nodiscard]] bool Saving() const;

  /// Every key with its kind and value, sorted by key (byte order).
  [[nodiscard]] std::vector<Entry> Entries() const;
  /// The store file, also while it cannot be written; empty for a store in memory only.
  [[nodiscard]] const std::filesystem::path& File() const;

 private:
  struct Impl;
  explicit Store(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

/// $XDG_DATA_HOME/apequake/progress.db, else ~/.local/share/apequake/progress.db.
[[nodiscard]] std::filesystem::path DefaultStoreFile();

}  // namespace aq
