#pragma once
// The SQLite side of the store: one open connection to a store file, its schema check,
// the load of every row and committed writes. Store keeps the values; this class only
// moves them to and from the file.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/stored_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace aq {

enum class StoreDatabaseError {
  None,
  /// The file cannot be written now (read-only file or folder, full disk, a lock held by
  /// another program); the file itself may be fine and must be left alone.
  Unavailable,
  /// The file is not a store (not SQLite, another program's database, corrupt, a folder).
  NotAStore,
};

enum class StoreWriteResult { Ok, Failed, FileMoved };

class StoreDatabase {
 public:
  struct Row {
    std::string key;
    StoredValue value;
  };
  struct OpenResult {
    std::unique_ptr<StoreDatabase> db;  // null when the open failed
    std::vector<Row> rows;              // every stored row, in key order
    StoreDatabaseError error = StoreDatabaseError::None;
    std::string message;  // why the open failed
  };
  /// A row to write: the key and its value, both owned by the caller for the call only.
  using RowRef = std::pair<std::string_view, const StoredValue*>;

  /// Opens or creates the file for writing, checks that it is a store and reads every row.
  /// patient: wait up to half a second for another program's lock (at start-up); else
  /// give up after a moment, for retries made between frames.
  [[nodiscard]] static OpenResult Open(const std::filesystem::path& file, bool patient = true);
  /// Reads every row of a store that cannot be opened for writing; db stays null. A file
  /// that is missing, empty or not a store reads as no rows with the reason in message.
  [[nodiscard]] static OpenResult ReadOnly(const std::filesystem::path& file);

  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  /// Writes the rows (after deleting every row when clearFirst) in one committed
  /// transaction; on failure nothing is written and error says why.
  [[nodiscard]] StoreWriteResult Write(const std::vector<RowRef>& rows, bool clearFirst, std::string& error);
  /// Copies the write-ahead log into the main file and truncates the log.
  [[nodiscard]] bool Checkpoint(std::string& error);

 private:
  struct Deleter {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* stmt) const;
  };
  using Connection = std::unique_ptr<sqlite3, Deleter>;
  using Statement = std::unique_ptr<sqlite3_stmt, Deleter>;

  explicit StoreDatabase(Connection db);
  // Checks the header of an opened file; creates the table in an empty one when writable.
  [[nodiscard]] bool CheckSchema(bool writable, OpenResult& result);
  [[nodiscard]] bool ReadRows(OpenResult& result);
  [[nodiscard]] bool QueryText(const char* sql, std::string& out, int& rc);
  [[nodiscard]] bool Prepare(std::string& error);
  [[nodiscard]] bool Run(sqlite3_stmt* stmt);
  [[nodiscard]] std::string LastError() const;

  // Declared first so the statements are finalised before the connection closes.
  Connection db_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
  Statement deleteAll_;
};

}  // namespace aq
