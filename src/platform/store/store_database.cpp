#include "platform/store/store_database.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace aq {
namespace {

// Marks a SQLite file as ours ("AQST"), so another program's database is not taken for a store.
constexpr int kApplicationId = 0x41515354;
constexpr int kSchemaVersion = 1;
// Long enough to ride out another connection's commit, short enough not to stall start-up.
constexpr int kOpenBusyTimeoutMs = 500;
// A frame's commit waits this long for another program's lock before it is retried later.
constexpr int kWriteBusyTimeoutMs = 20;

// No declared type on "value": SQLite then keeps each value exactly as bound (no affinity).
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS entries("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value) WITHOUT ROWID;";

// Only a file that is not a store may be set aside; every other failure (read-only,
// locked, full disk, no rights) leaves the file alone for a later retry.
StoreDatabaseError Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return StoreDatabaseError::NotAStore;
    default:
      return StoreDatabaseError::Unavailable;
  }
}

bool Fail(StoreDatabase::OpenResult& result, int rc, std::string message) {
  result.db.reset();
  result.rows.clear();
  result.error = Classify(rc);
  result.message = std::move(message);
  return false;
}

// The path as the path part of a "file:" URI.
std::string UriPath(const std::filesystem::path& file) {
  std::string out;
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(file, ec);
  for (const char c : (ec ? file : full).string()) {
    if (c == '%' || c == '?' || c == '#') {
      out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  return out;
}

int KindCode(StoreKind kind) {
  switch (kind) {
    case StoreKind::Int:
      return 0;
    case StoreKind::Float:
      return 1;
    case StoreKind::Text:
      return 2;
  }
  return 0;
}

int ClampToInt(sqlite3_int64 v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// A double outside the float range would be undefined to convert; clamp it instead.
float ToFloat(double d) {
  if (std::isnan(d)) return std::numeric_limits<float>::quiet_NaN();
  if (d > FLT_MAX) return std::isinf(d) ? std::numeric_limits<float>::infinity() : FLT_MAX;
  if (d < -FLT_MAX) return std::isinf(d) ? -std::numeric_limits<float>::infinity() : -FLT_MAX;
  return static_cast<float>(d);
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
  const auto* text = sqlite3_column_text(stmt, col);
  const int bytes = sqlite3_column_bytes(stmt, col);
  if (text == nullptr || bytes <= 0) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

}  // namespace

void StoreDatabase::Deleter::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void StoreDatabase::Deleter::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

StoreDatabase::StoreDatabase(Connection db) : db_(std::move(db)) {}
StoreDatabase::~StoreDatabase() = default;

std::string StoreDatabase::LastError() const {
  return fmt::format("{} (code {})", sqlite3_errmsg(db_.get()), sqlite3_extended_errcode(db_.get()));
}

bool StoreDatabase::QueryText(const char* sql, std::string& out, int& rc) {
  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v2(db_.get(), sql, -1, &s, nullptr);
  Statement stmt(s);
  if (rc != SQLITE_OK) return false;
  rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) {
    out = ColumnText(stmt.get(), 0);
    rc = SQLITE_OK;
    return true;
  }
  if (rc == SQLITE_DONE) {
    out.clear();
    rc = SQLITE_OK;
    return true;
  }
  return false;
}

bool StoreDatabase::CheckSchema(bool writable, OpenResult& result) {
  std::string appId;
  std::string version;
  std::string objects;
  int rc = SQLITE_OK;
  // The first read of the header: a file that is not SQLite fails here.
  if (!QueryText("PRAGMA application_id", appId, rc) || !QueryText("PRAGMA user_version", version, rc) ||
      !QueryText("SELECT count(*) FROM sqlite_schema", objects, rc)) {
    return Fail(result, rc, LastError());
  }
  if (appId == "0" && version == "0" && objects == "0") {
    if (!writable) return true;  // an empty file holds no rows
    // An empty database (new or zero-length file): make it a store. IF NOT EXISTS lets a
    // second game started at the same moment take the table the first one made.
    const std::string create = fmt::format("BEGIN IMMEDIATE; {} PRAGMA application_id={}; PRAGMA user_version={}; COMMIT;",
                                           kCreateSchema, kApplicationId, kSchemaVersion);
    char* err = nullptr;
    rc = sqlite3_exec(db_.get(), create.c_str(), nullptr, nullptr, &err);
    const std::string message = err != nullptr ? err : "";
    sqlite3_free(err);
    if (rc != SQLITE_OK) {
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      return Fail(result, rc, fmt::format("cannot create the store table: {}", message));
    }
    return true;
  }
  if (appId != std::to_string(kApplicationId) || version != std::to_string(kSchemaVersion)) {
    return Fail(result, SQLITE_NOTADB,
                fmt::format("not a store of this game (application id {}, schema version {})", appId, version));
  }
  return true;
}

bool StoreDatabase::ReadRows(OpenResult& result) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_.get(), "SELECT key, kind, value FROM entries ORDER BY key", -1, &s, nullptr);
  Statement select(s);
  // The header says this is a store, so a missing table means a damaged one.
  if (rc != SQLITE_OK) return Fail(result, (rc & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : rc, LastError());
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    Row row;
    row.key = ColumnText(select.get(), 0);
    const int kind = sqlite3_column_int(select.get(), 1);
    const bool isNull = sqlite3_column_type(select.get(), 2) == SQLITE_NULL;
    switch (kind) {
      case 0:
        row.value.kind = StoreKind::Int;
        row.value.i = ClampToInt(sqlite3_column_int64(select.get(), 2));
        break;
      case 1:
        // SQLite keeps a NaN as NULL.
        row.value.kind = StoreKind::Float;
        row.value.f = isNull ? std::numeric_limits<float>::quiet_NaN() : ToFloat(sqlite3_column_double(select.get(), 2));
        break;
      case 2:
        row.value.kind = StoreKind::Text;
        row.value.s = ColumnText(select.get(), 2);
        break;
      default:
        return Fail(result, SQLITE_CORRUPT, fmt::format("key \"{}\" has an unknown kind {}", row.key, kind));
    }
    result.rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) return Fail(result, rc, LastError());
  return true;
}

StoreDatabase::OpenResult StoreDatabase::Open(const std::filesystem::path& file, bool patient) {
  OpenResult result;
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    Fail(result, SQLITE_NOTADB, "a folder is in the place of the file");
    return result;
  }
  sqlite3* raw = nullptr;
  const int openRc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Connection conn(raw);  // a handle is returned even when the open fails, and must be closed
  if (openRc != SQLITE_OK) {
    Fail(result, openRc, conn ? sqlite3_errmsg(conn.get()) : sqlite3_errstr(openRc));
    return result;
  }
  sqlite3_extended_result_codes(conn.get(), 1);
  sqlite3_busy_timeout(conn.get(), patient ? kOpenBusyTimeoutMs : kWriteBusyTimeoutMs);
  if (sqlite3_db_readonly(conn.get(), "main") == 1) {
    Fail(result, SQLITE_READONLY, "the file or its folder is read-only");
    return result;
  }

  std::unique_ptr<StoreDatabase> db(new StoreDatabase(std::move(conn)));
  if (!db->CheckSchema(true, result)) return result;
  std::string text;
  int rc = SQLITE_OK;
  // Only now that the file is known to be ours may its header change.
  if (!db->QueryText("PRAGMA journal_mode=WAL", text, rc)) {
    Fail(result, rc, db->LastError());
    return result;
  }
  if (text != "wal") {
    Log(fmt::format("store {}: write-ahead logging is not available here; using journal mode \"{}\"",
                    file.string(), text));
  }
  // FULL syncs each commit, so a committed frame survives a power cut, not only a crash.
  if (!db->QueryText("PRAGMA synchronous=FULL", text, rc) || !db->QueryText("PRAGMA quick_check", text, rc)) {
    Fail(result, rc, db->LastError());
    return result;
  }
  if (text != "ok") {
    Fail(result, SQLITE_CORRUPT, fmt::format("integrity check failed: {}", text));
    return result;
  }
  if (!db->ReadRows(result)) return result;
  std::string error;
  if (!db->Prepare(error)) {
    Fail(result, SQLITE_ERROR, error);
    return result;
  }
  // Commits happen once a frame: wait little for another program's lock and retry later.
  sqlite3_busy_timeout(db->db_.get(), kWriteBusyTimeoutMs);
  result.db = std::move(db);
  return result;
}

StoreDatabase::OpenResult StoreDatabase::ReadOnly(const std::filesystem::path& file) {
  OpenResult result;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return result;
  auto tryOpen = [&result](const std::string& name, int flags) -> std::unique_ptr<StoreDatabase> {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection conn(raw);
    if (rc != SQLITE_OK) {
      Fail(result, rc, conn ? sqlite3_errmsg(conn.get()) : sqlite3_errstr(rc));
      return nullptr;
    }
    sqlite3_extended_result_codes(conn.get(), 1);
    sqlite3_busy_timeout(conn.get(), kOpenBusyTimeoutMs);
    std::unique_ptr<StoreDatabase> db(new StoreDatabase(std::move(conn)));
    if (!db->CheckSchema(false, result) || !db->ReadRows(result)) return nullptr;
    return db;
  };
  if (tryOpen(file.string(), 0)) return result;
  // A folder without write rights cannot hold the log's index; read the main file as it is.
  result = OpenResult{};
  if (tryOpen("file:" + UriPath(file) + "?immutable=1", SQLITE_OPEN_URI)) return result;
  result.rows.clear();
  return result;
}

bool StoreDatabase::Prepare(std::string& error) {
  auto prepare = [this, &error](const char* sql, Statement& out) {
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    out.reset(s);
    if (rc != SQLITE_OK) error = LastError();
    return rc == SQLITE_OK;
  };
  return prepare("BEGIN IMMEDIATE", begin_) && prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback_) &&
         prepare("INSERT OR REPLACE INTO entries(key, kind, value) VALUES (?1, ?2, ?3)", upsert_) &&
         prepare("DELETE FROM entries", deleteAll_);
}

bool StoreDatabase::Run(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

StoreWriteResult StoreDatabase::Write(const std::vector<RowRef>& rows, bool clearFirst, std::string& error) {
  // A file unlinked or renamed under us still accepts writes that then go nowhere.
  int moved = 0;
  if (sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) {
    error = "the file was removed or moved";
    return StoreWriteResult::FileMoved;
  }
  // Nothing to write: no transaction, so another program's lock costs nothing here.
  if (rows.empty() && !clearFirst) return StoreWriteResult::Ok;

  auto failed = [this, &error]() {
    error = LastError();
    if (sqlite3_get_autocommit(db_.get()) == 0) (void)Run(rollback_.get());
    return StoreWriteResult::Failed;
  };
  if (!Run(begin_.get())) return failed();
  if (clearFirst && !Run(deleteAll_.get())) return failed();
  for (const auto& [key, value] : rows) {
    sqlite3_stmt* up = upsert_.get();
    sqlite3_bind_text64(up, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(up, 2, KindCode(value->kind));
    switch (value->kind) {
      case StoreKind::Int:
        sqlite3_bind_int(up, 3, value->i);
        break;
      case StoreKind::Float:
        sqlite3_bind_double(up, 3, static_cast<double>(value->f));
        break;
      case StoreKind::Text:
        sqlite3_bind_text64(up, 3, value->s.data(), value->s.size(), SQLITE_STATIC, SQLITE_UTF8);
        break;
    }
    const bool ok = Run(up);
    sqlite3_clear_bindings(up);
    if (!ok) return failed();
  }
  if (!Run(commit_.get())) return failed();
  return StoreWriteResult::Ok;
}

bool StoreDatabase::Checkpoint(std::string& error) {
  int logFrames = 0;
  int copiedFrames = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copiedFrames);
  if (rc == SQLITE_OK) return true;
  error = LastError();
  return false;
}

}  // namespace aq
