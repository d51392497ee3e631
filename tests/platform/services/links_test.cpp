/*
 * Follows a URL through the links service: it is accepted or refused, handed on, and then recorded
 * in Opened. RecordingLinks shows the rules without starting a process, while SystemLinks runs in
 * log-only mode and in launch mode with a scripted xdg-open found through PATH. The log and PATH
 * belong to the whole process, so the fixture clears the log before each test, and the tests that
 * change PATH set it again before they check results.
 */
#include "platform/services/links.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/services/recording_links.h"
#include "platform/services/system_links.h"

namespace aq {
namespace {
namespace fs = std::filesystem;

class QuietLog : public ::testing::Test {
 protected:
  void SetUp() override {
    LogSink::SetEcho(false);
    LogSink::Clear();
  }
  // The echo flag is global, and TearDown also runs after a fatal failure in the test body, so
  // later tests get their output back.
  void TearDown() override { LogSink::SetEcho(true); }

  // Counts since the last Clear, so a test that wants the errors of one step clears the log just
  // before it.
  static std::size_t ErrorLines() {
    std::size_t n = 0;
    for (const auto& line : LogSink::Lines()) n += line.isError ? 1 : 0;
    return n;
  }
};

using LinksTest = QuietLog;

TEST_F(LinksTest, OnlyWebUrlsAreHandedOnAndEveryRefusalLogsOneLine) {
  struct Case {
    std::string url;
    bool allowed;
  };
  // Two entries depend on exact lengths. The NUL case passes 21 explicitly, as a plain literal
  // would stop after 19 characters and be a valid URL. The last case adds kMaxUrlLength characters
  // to a 20-character prefix, which puts it 20 over the limit.
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/path?q=1&r=%20#top", true},
      {"HTTPS://Example.com", true},
      {"http://localhost:8080/", true},
      {"https://x/?a=$(touch%20p);b=`id`", true},  // shell characters are harmless without a shell
      {"", false},
      {"http://", false},
      {"https://", false},
      {"https:///path", false},
      {"http:/example.com", false},
      {"http:example.com", false},
      {"httpx://example.com", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"market://details?id=x", false},
      {"-https://example.com", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com\n--new-window", false},
      {"https://example.com\t", false},
      {std::string("https://example.com\0x", 21), false},
      {"https://example.com/" + std::string(Links::kMaxUrlLength, 'a'), false},
  };
  for (const auto& c : cases) {
    // A new object and a cleared log in each round let the counts below be exactly zero or one.
    RecordingLinks links;
    LogSink::Clear();
    EXPECT_EQ(links.Open(c.url), c.allowed) << c.url;
    EXPECT_EQ(links.Opened().size(), c.allowed ? 1u : 0u) << c.url;
    if (c.allowed) {
      // The URL is recorded as given; the upper-case scheme and host, for instance, are not
      // rewritten.
      EXPECT_EQ(links.Opened().front(), c.url);
    }
    EXPECT_EQ(ErrorLines(), c.allowed ? 0u : 1u) << c.url;
    // The static check must agree with what Open did, since callers can use it on its own.
    EXPECT_EQ(Links::IsAllowedUrl(c.url), c.allowed) << c.url;
  }
}

TEST_F(LinksTest, AFailedHandOnIsNotRecorded) {
  RecordingLinks links;
  links.SetFails(true);
  EXPECT_FALSE(links.Open("https://example.com"));
  EXPECT_TRUE(links.Opened().empty());
  links.SetFails(false);
  EXPECT_TRUE(links.Open("https://example.com"));
  links.ClearOpened();
  EXPECT_TRUE(links.Opened().empty());
}

TEST_F(LinksTest, LogOnlyModeWritesTheLinkToTheLogAndStartsNothing) {
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", "/nonexistent", 1);  // an opener started by mistake would fail loudly
  SystemLinks links(LinkMode::LogOnly);
  EXPECT_TRUE(links.Open("https://example.com/game"));
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(LogSink::Contains("Open link: https://example.com/game"));
  EXPECT_EQ(ErrorLines(), 0u);
  ASSERT_EQ(links.Opened().size(), 1u);
}

// Puts a stand-in xdg-open first on PATH that writes its arguments to a file.
class FakeOpener {
 public:
  FakeOpener() {
    // The process id separates test processes and the counter separates openers within one
    // process.
    static std::atomic<int> counter{0};
    dir_ = fs::temp_directory_path() / fmt::format("aq-links-test-{}-{}", getpid(), counter++);
    fs::create_directories(dir_);
    {
      // The inner scope closes the script before anyone runs it, because Linux refuses to execute
      // a file that is still open for writing.
      std::ofstream script(dir_ / "xdg-open");
      // Each argument is written with a bar after it. The output goes to a temporary name and is
      // then renamed within the same folder, so Arguments can take the file's existence as proof
      // that it is complete.
      script << "#!/bin/sh\nprintf '%s|' \"$@\" > \"" << (dir_ / "args.tmp").string() << "\"\nmv \""
             << (dir_ / "args.tmp").string() << "\" \"" << Output().string() << "\"\n";
    }
    fs::permissions(dir_ / "xdg-open", fs::perms::owner_all);
    if (const char* p = std::getenv("PATH")) oldPath_ = p;
    // The folder goes in front of the old PATH rather than replacing it, because the script itself
    // still needs to find mv.
    setenv("PATH", (dir_.string() + ":" + oldPath_.value_or("/usr/bin:/bin")).c_str(), 1);
  }
  ~FakeOpener() {
    if (oldPath_) {
      setenv("PATH", oldPath_->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
    // The overload with an error code does not throw on a failed removal, which matters inside a
    // destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  [[nodiscard]] fs::path Output() const { return dir_ / "args"; }
  [[nodiscard]] const fs::path& Dir() const { return dir_; }
  // The arguments the opener got, once it has run (waits for the child, at most 10 s).
  [[nodiscard]] std::optional<std::string> Arguments() const {
    // The opener runs as a separate process, so its output is polled: 1000 waits of 10 ms make the
    // 10 seconds.
    for (int n = 0; n < 1000 && !fs::exists(Output()); ++n) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!fs::exists(Output())) return std::nullopt;
    std::ifstream in(Output());
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  fs::path dir_;
  // Empty means PATH was not set at all, in which case the destructor unsets it instead of setting
  // an empty value.
  std::optional<std::string> oldPath_;
};

TEST_F(LinksTest, LaunchModeStartsTheOpenerWithTheUrlAsOneArgumentAndNoShell) {
  const FakeOpener opener;
  const std::string url = "https://x/?a=$(touch%20" + (opener.Dir() / "pwned").string() + ");b=`id`&c='q'";
  SystemLinks links(LinkMode::Launch);
  ASSERT_TRUE(links.Open(url));
  // The URL contains no bar, so a single one at the end proves it arrived as one argument; a split
  // URL would show more.
  EXPECT_EQ(opener.Arguments(), url + "|");
  EXPECT_FALSE(fs::exists(opener.Dir() / "pwned"));
  EXPECT_TRUE(LogSink::Contains("Open link: " + url));
}

TEST_F(LinksTest, LaunchModeWithoutAnOpenerFailsWithOneErrorLine) {
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", "/nonexistent", 1);
  SystemLinks links(LinkMode::Launch);
  // The result is kept in a variable so that PATH is set again before any check runs.
  const bool opened = links.Open("https://example.com");
  setenv("PATH", path.c_str(), 1);
  EXPECT_FALSE(opened);
  EXPECT_TRUE(links.Opened().empty());
  EXPECT_EQ(ErrorLines(), 1u);
}

}  // namespace
}  // namespace aq
