// A store file with any bytes in it: opened (a file that is no store is moved aside,
// a store is read row by row and its values decoded), listed, written and closed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  aq::LogSink::SetEcho(false);
  aq::LogSink::Clear();
  namespace fs = std::filesystem;
  // Memory-backed when there is such a folder: every run writes a file.
  static const fs::path dir = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                              ("aq-fuzz-store-" + std::to_string(getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  const fs::path file = dir / "progress.db";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    const auto store = aq::Store::OpenFile(file);
    for (const auto& entry : store->Entries()) {
      (void)store->GetInt(entry.key);
      (void)store->GetFloat(entry.key);
      (void)store->GetString(entry.key);
    }
    store->SetInt("fuzz", 1);
    store->Flush();
  }
  fs::remove_all(dir, ec);
  return 0;
}
