#pragma once
// Persistent key-value store of typed values (32-bit integers, floats and texts) in a
// SQLite file in write-ahead-log mode. Reads come from a copy in memory; every write is
// committed to the file before it returns, so a crash loses nothing. A file that cannot
// be read is moved aside and a fresh store started; nothing here throws. Main thread only.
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

  /// Opens (creating it and its folders if needed) the store file. A file that cannot be
  /// read as a store is renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" with one error line
  /// and a fresh store takes its place. When no file can be used at all (folder not
  /// writable, file locked by another program) the store keeps its values in memory only
  /// and File() is empty. Never returns null.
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
  /// committed before return. A failed commit logs one error line, keeps the value in
  /// memory and is retried with the next write.
  void SetInt(std::string_view key, int v);
  void SetFloat(std::string_view key, float v);
  void SetString(std::string_view key, std::string_view v);

  [[nodiscard]] bool HasKey(std::string_view key) const;
  /// The kind of the key's value; nullopt when absent.
  [[nodiscard]] std::optional<StoreKind> KindOf(std::string_view key) const;
  /// Removes every key (committed like a write).
  void DeleteAll();
  /// Saves any write that failed before, then checkpoints the write-ahead log into the main file.
  void Flush();

  /// Every key with its kind and value, sorted by key (byte order).
  [[nodiscard]] std::vector<Entry> Entries() const;
  /// The store file; empty when the store lives in memory only.
  [[nodiscard]] const std::filesystem::path& File() const;

 private:
  struct Impl;
  explicit Store(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

/// $XDG_DATA_HOME/apequake/progress.db, else ~/.local/share/apequake/progress.db.
[[nodiscard]] std::filesystem::path DefaultStoreFile();

}  // namespace aq
