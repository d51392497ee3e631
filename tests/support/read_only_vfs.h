#pragma once
// Makes SQLite see a read-only file or folder while the guard lives, also when the tests
// run as root (who may write anywhere): a VFS registered as the default that passes every
// call to the real one but opens files without write access.
#include <sqlite3.h>

namespace aq::test {

class ReadOnlyVfs {
 public:
  enum class Mode {
    File,    // the store file opens read-only
    Folder,  // no file can be made beside it (the log files included)
  };
  explicit ReadOnlyVfs(Mode mode);
  ~ReadOnlyVfs();
  ReadOnlyVfs(const ReadOnlyVfs&) = delete;
  ReadOnlyVfs& operator=(const ReadOnlyVfs&) = delete;

 private:
  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir);
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  Mode mode_;
};

}  // namespace aq::test
