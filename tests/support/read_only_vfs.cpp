/*
 * Puts a copy of SQLite's default VFS in its place as the default, so that files opened through
 * the default go through Open and Delete here, where the mode decides what is refused.
 */
#include "support/read_only_vfs.h"

#include <unistd.h>

namespace aq::test {

ReadOnlyVfs::ReadOnlyVfs(Mode mode) : real_(sqlite3_vfs_find(nullptr)), mode_(mode) {
  // The copy keeps every method not replaced below, and also szOsFile, so SQLite allocates enough
  // room for the real VFS's file object.
  vfs_ = *real_;
  vfs_.zName = "aq-read-only";
  vfs_.pAppData = this;
  vfs_.xOpen = &ReadOnlyVfs::Open;
  vfs_.xDelete = &ReadOnlyVfs::Delete;
  sqlite3_vfs_register(&vfs_, 1);
}

ReadOnlyVfs::~ReadOnlyVfs() {
  sqlite3_vfs_unregister(&vfs_);
  sqlite3_vfs_register(real_, 1);
}

int ReadOnlyVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* self = static_cast<ReadOnlyVfs*>(vfs->pAppData);
  const bool writes = (flags & SQLITE_OPEN_READWRITE) != 0;
  if (self->mode_ == Mode::File && writes && (flags & SQLITE_OPEN_MAIN_DB) != 0) {
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  if (self->mode_ == Mode::Folder && name != nullptr && (flags & SQLITE_OPEN_CREATE) != 0 && access(name, F_OK) != 0) {
    // A null pMethods tells SQLite that there is no open file to close.
    file->pMethods = nullptr;
    return SQLITE_CANTOPEN;
  }
  return self->real_->xOpen(self->real_, name, file, flags, outFlags);
}

int ReadOnlyVfs::Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  auto* self = static_cast<ReadOnlyVfs*>(vfs->pAppData);
  if (self->mode_ == Mode::Folder) return SQLITE_IOERR_DELETE;
  return self->real_->xDelete(self->real_, name, syncDir);
}

}  // namespace aq::test
