/*
 * Keeps each generated asset in a file of its own, a fixed header followed by the payload. Write
 * fills a temporary file and renames it over the final one; Read returns the payload only when
 * size, magic, format, key, length and payload hash all agree. Both find the file through FileOf,
 * which leaves version and salt out of the path, so a new version replaces the old file instead of
 * piling up beside it. After construction only the atomic counter behind the temporary names
 * changes.
 */
#include "platform/services/asset_cache.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/content_hash.h"
#include "platform/core/log.h"

namespace aq {
namespace fs = std::filesystem;
namespace {

// File layout: magic, format, key, payload size, payload hash, then the payload.
constexpr std::array<char, 8> kMagic{'A', 'Q', 'C', 'A', 'C', 'H', 'E', '\0'};
constexpr std::uint64_t kFormat = 1;
// Eight magic bytes and four 64-bit fields, 40 bytes in all; Read skips this many to reach the
// payload.
constexpr std::size_t kHeaderSize = 8 + 4 * 8;
// Nothing the game generates comes near this; a larger file is not read into memory.
constexpr std::uintmax_t kMaxFileSize = 512ull << 20;

struct Header {
  std::uint64_t format = 0, key = 0, size = 0, hash = 0;
};

std::array<std::byte, kHeaderSize> Encode(const Header& h) {
  std::array<std::byte, kHeaderSize> out{};
  std::memcpy(out.data(), kMagic.data(), kMagic.size());
  const std::uint64_t fields[] = {h.format, h.key, h.size, h.hash};
  // The fields go out in the machine's own byte order and in the order Decode reads them; changing
  // either side alone makes every stored file read as absent.
  std::memcpy(out.data() + kMagic.size(), fields, sizeof fields);
  return out;
}

std::optional<Header> Decode(std::span<const std::byte> bytes) {
  // The size test comes first because the compare and the copy below both read from the buffer
  // unchecked.
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) return std::nullopt;
  std::uint64_t fields[4];
  std::memcpy(fields, bytes.data() + kMagic.size(), sizeof fields);
  return Header{fields[0], fields[1], fields[2], fields[3]};
}

// Letters, digits, '_' and '-' of the name, so no name reaches outside the folder.
std::string SafeStem(std::string_view name) {
  std::string stem;
  for (char c : name.substr(0, 48)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    // Every other byte becomes one '_', so "a/b" and "a_b" give the same stem; FileOf keeps such
    // names apart with a hash of the full name.
    stem += plain ? c : '_';
  }
  return stem.empty() ? "_" : stem;
}

}  // namespace

AssetCache::AssetCache(fs::path folder, std::string salt) : folder_(std::move(folder)), salt_(std::move(salt)) {}

std::shared_ptr<const AssetCache> AssetCache::Open(const fs::path& folder, std::string salt) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Creating a file is the real test, since create_directories also succeeds on an existing folder
  // that cannot be written. The process id keeps two starting processes off each other's probe.
  const fs::path probe = folder / fmt::format(".probe-{}", static_cast<long>(getpid()));
  bool writable = !ec;
  if (writable) {
    std::ofstream(probe, std::ios::binary) << 'x';
    writable = fs::exists(probe, ec);
    fs::remove(probe, ec);
  }
  if (!writable) {
    Log(fmt::format("asset cache: {} cannot be written; sounds and textures are made afresh at every start",
                    folder.string()));
    return nullptr;
  }
  return std::make_shared<const AssetCache>(folder, std::move(salt));
}

std::uint64_t AssetCache::Key(std::string_view kind, std::string_view name, std::uint32_t version) const {
  return ContentHash().Add(kind).Add(name).Add(std::uint64_t{version}).Add(salt_).Value();
}

fs::path AssetCache::FileOf(std::string_view kind, std::string_view name) const {
  const std::uint64_t nameHash = ContentHash().Add(name).Value();
  return folder_ / SafeStem(kind) / fmt::format("{}-{:016x}.bin", SafeStem(name), nameHash);
}

std::optional<std::vector<std::byte>> AssetCache::Read(std::string_view kind, std::string_view name,
                                                       std::uint32_t version) const {
  const fs::path file = FileOf(kind, name);
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  // Checked before the buffer is allocated; the lower bound also keeps size - kHeaderSize below
  // from wrapping.
  if (ec || size < kHeaderSize || size > kMaxFileSize) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::vector<std::byte> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
  const std::optional<Header> h = Decode(bytes);
  // The stated length must match exactly: a 140-byte file has to announce 100 payload bytes, so
  // both a cut and an extended file fail.
  if (!h || h->format != kFormat || h->key != Key(kind, name, version) || h->size != size - kHeaderSize)
    return std::nullopt;
  const std::span<const std::byte> payload = std::span<const std::byte>(bytes).subspan(kHeaderSize);
  if (ContentHash::Of(payload) != h->hash) return std::nullopt;
  // Shifts the payload to the front of the same buffer, which saves a second allocation.
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kHeaderSize));
  return bytes;
}

bool AssetCache::Write(std::string_view kind, std::string_view name, std::uint32_t version,
                       std::span<const std::byte> bytes) const {
  const fs::path file = FileOf(kind, name);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return false;
  // A name of this process and write of its own: two writers never share a temporary file,
  // and a reader sees the old file or the new one, never half of one.
  const fs::path temp = file.string() + fmt::format(".tmp-{}-{}", static_cast<long>(getpid()), writes_++);
  const auto header = Encode({kFormat, Key(kind, name, version), bytes.size(), ContentHash::Of(bytes)});
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so a full disk shows in the stream state tested
    // next.
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      return false;
    }
  }
  // The temporary file lies in the same folder as its target, which keeps the rename within one
  // file system.
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace aq
