// The remote configuration client: sources, reads of the current configuration,
// completion on a later frame, the cache for offline starts, and HTTP fetches from a
// local server that answers, stalls, fails, sends broken JSON or too much.
#include "platform/packages/remote_config/remote_config_client.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/services/services.h"

namespace aq::test {
namespace {
namespace fs = std::filesystem;

// A small HTTP server on 127.0.0.1 for these tests. It picks a free port, serves a few
// fixed routes, and stops when destroyed or, at the latest, after a minute, so a broken
// test can never leave it running.
class LocalConfigServer {
 public:
  //   /config  200 with the body set by SetConfig
  //   /slow    waits SetSlowSeconds (3 s by default, less when stopping), then 200 with the config
  //   /fail    500
  //   /bad     200 with text that is not JSON
  //   /big     200 with a JSON object of more than 1 MiB
  LocalConfigServer() {
    server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      std::lock_guard<std::mutex> lock(mutex_);
      res.set_content(config_, "application/json");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait_for(lock, std::chrono::duration<double>(slowSeconds_), [this] { return stopping_; });
      res.set_content(config_, "application/json");
    });
    server_.Get("/fail", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.status = 500;
      res.set_content("{\"error\": true}", "application/json");
    });
    server_.Get("/bad", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("{\"ADS_ANDROID\": {\"BannerAd\": tru", "application/json");
    });
    server_.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("{\"pad\": \"" + std::string(1100000, 'x') + "\"}", "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    listener_ = std::thread([this] { server_.listen_after_bind(); });
    watchdog_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait_for(lock, std::chrono::minutes(1), [this] { return stopping_; });
      lock.unlock();
      server_.stop();
    });
    // Listening starts on the other thread; wait for it, but not for ever.
    for (int i = 0; i < 2000 && port_ > 0 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~LocalConfigServer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    server_.stop();
    if (listener_.joinable()) listener_.join();
    if (watchdog_.joinable()) watchdog_.join();
  }

  LocalConfigServer(const LocalConfigServer&) = delete;
  LocalConfigServer& operator=(const LocalConfigServer&) = delete;

  [[nodiscard]] bool Running() const { return port_ > 0; }
  [[nodiscard]] std::string Url(const std::string& route) const {
    return "http://127.0.0.1:" + std::to_string(port_) + route;
  }
  void SetConfig(std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    config_ = std::move(body);
  }

  void SetSlowSeconds(double s) {
    std::lock_guard<std::mutex> lock(mutex_);
    slowSeconds_ = s;
  }

  std::atomic<int> hits{0};

 private:
  httplib::Server server_;
  int port_ = -1;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::string config_ = "{}";
  double slowSeconds_ = 3;
  std::thread listener_;
  std::thread watchdog_;
};

class RemoteConfigClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogSink::SetEcho(false);
    LogSink::Clear();
    Services::Reset();
    Services::Get().GetNetwork().SetOverride(true);
    static int counter = 0;
    dir_ = fs::temp_directory_path() / ("aq-remote-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    Services::Reset();
    LogSink::SetEcho(true);
  }

  RemoteConfigSettings Settings(const std::string& source) {
    RemoteConfigSettings s;
    s.source = source;
    s.assetDir = dir_;
    s.cacheFile = dir_ / "cache.json";
    s.limits.connectSeconds = 1;
    s.limits.totalSeconds = 0.5;
    return s;
  }
  std::string WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }

  // Runs the client's frame hook until a fetch completes (at most ~5 s of wall time).
  static std::vector<ConfigResponse> FetchAndWait(RemoteConfigClient& client) {
    std::vector<ConfigResponse> seen;
    auto id = client.Subscribe([&](const ConfigResponse& r) { seen.push_back(r); });
    client.FetchConfigs(UserAttributes{}, AppAttributes{});
    for (int i = 0; i < 500 && seen.empty(); ++i) {
      client.InputSample();
      if (seen.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    client.Unsubscribe(id);
    return seen;
  }

  fs::path dir_;
};

TEST_F(RemoteConfigClientTest, AFileFetchCompletesOnTheNextFrameWithTheConfiguration) {
  WriteFile("remote.json", R"({"ADS_ANDROID": {"BannerAd": true}, "AsText": "{\"a\": 1}", "Flag": true, "Num": 3})");
  RemoteConfigClient client(Settings(""));  // the asset folder's config/remote.json
  fs::create_directories(dir_ / "config");
  fs::rename(dir_ / "remote.json", dir_ / "config" / "remote.json");
  int calls = 0;
  ConfigResponse last;
  client.Subscribe([&](const ConfigResponse& r) {
    ++calls;
    last = r;
  });
  client.FetchConfigs(UserAttributes{}, AppAttributes{});
  EXPECT_EQ(calls, 0) << "never from inside the request";
  client.InputSample();
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(last.status, FetchStatus::Success);
  EXPECT_EQ(last.origin, ConfigOrigin::Remote);
  const AppConfig& c = client.Config();
  EXPECT_EQ(c.GetJson("ADS_ANDROID"), R"({"BannerAd":true})");
  EXPECT_EQ(c.GetJson("AsText"), R"({"a": 1})") << "a text value is the JSON text itself";
  EXPECT_EQ(c.GetJson("Missing", "{}"), "{}");
  EXPECT_TRUE(c.HasKey("Num"));
  EXPECT_FALSE(c.HasKey("Missing"));
  EXPECT_TRUE(c.GetBool("Flag", false));
  EXPECT_FALSE(c.GetBool("Num", false)) << "a number is no boolean";
  EXPECT_TRUE(c.GetBool("Missing", true));
  client.InputSample();
  EXPECT_EQ(calls, 1) << "one completion per fetch";
}

TEST_F(RemoteConfigClientTest, AFailedFetchKeepsTheCurrentConfigurationAndSaysWhereItCameFrom) {
  struct Case {
    const char* name;
    std::string text;  // empty: no file
  };
  for (const Case& c : {Case{"missing file", ""}, Case{"not JSON", "{oops"}, Case{"not an object", "[1, 2]"},
                        Case{"too deep", std::string(40, '[') + std::string(40, ']')}}) {
    LogSink::Clear();
    const std::string path = (dir_ / "source.json").string();
    fs::remove(path);
    if (!c.text.empty()) WriteFile("source.json", c.text);
    RemoteConfigClient client(Settings(path));
    auto seen = FetchAndWait(client);
    ASSERT_EQ(seen.size(), 1u) << c.name;
    EXPECT_EQ(seen[0].status, FetchStatus::Failed) << c.name;
    EXPECT_EQ(seen[0].origin, ConfigOrigin::Default) << c.name;
    EXPECT_FALSE(client.Config().HasKey("ADS_ANDROID")) << c.name;
    EXPECT_TRUE(LogSink::Contains("Remote config: the fetch from")) << c.name;
  }
}

TEST_F(RemoteConfigClientTest, TheLastGoodConfigurationIsCachedForAnOfflineStart) {
  const std::string good = WriteFile("good.json", R"({"ADS_ANDROID": {"InterstitialAd": true}})");
  {
    RemoteConfigClient client(Settings(good));
    ASSERT_EQ(FetchAndWait(client).at(0).status, FetchStatus::Success);
  }
  ASSERT_TRUE(fs::exists(dir_ / "cache.json"));
  LocalConfigServer server;
  ASSERT_TRUE(server.Running());
  Services::Get().GetNetwork().SetOverride(false);
  RemoteConfigClient offline(Settings(server.Url("/config")));
  EXPECT_EQ(offline.Origin(), ConfigOrigin::Cached);
  auto seen = FetchAndWait(offline);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].status, FetchStatus::Failed);
  EXPECT_EQ(seen[0].origin, ConfigOrigin::Cached);
  EXPECT_EQ(offline.Config().GetJson("ADS_ANDROID"), R"({"InterstitialAd":true})");
  EXPECT_EQ(server.hits, 0) << "offline: the server is not asked";

  RemoteConfigSettings fresh = Settings(good);
  fresh.clearCache = true;
  RemoteConfigClient cleared(fresh);
  EXPECT_EQ(cleared.Origin(), ConfigOrigin::Default);
  EXPECT_FALSE(cleared.Config().HasKey("ADS_ANDROID"));
}

TEST_F(RemoteConfigClientTest, HttpFetchesSucceedOrFailCleanly) {
  LocalConfigServer server;
  ASSERT_TRUE(server.Running());
  server.SetConfig(R"({"ADS_ANDROID": "{\"RewardedAd\": true}"})");
  struct Case {
    const char* route;
    FetchStatus status;
    const char* logged;
  };
  for (const Case& c : {Case{"/config", FetchStatus::Success, ""}, Case{"/fail", FetchStatus::Failed, "status 500"},
                        Case{"/bad", FetchStatus::Failed, "not valid JSON"},
                        Case{"/big", FetchStatus::Failed, "larger than"},
                        Case{"/slow", FetchStatus::Failed, "no answer within"}}) {
    SCOPED_TRACE(c.route);
    LogSink::Clear();
    RemoteConfigSettings s = Settings(server.Url(c.route));
    s.cacheFile.clear();
    RemoteConfigClient client(s);
    auto seen = FetchAndWait(client);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].status, c.status);
    if (c.status == FetchStatus::Success) {
      EXPECT_EQ(client.Config().GetJson("ADS_ANDROID"), R"({"RewardedAd": true})");
    } else {
      EXPECT_FALSE(client.Config().HasKey("ADS_ANDROID"));
      EXPECT_TRUE(LogSink::Contains(c.logged)) << (LogSink::Lines().empty() ? "" : LogSink::Lines().back().text);
      const auto errors = std::count_if(LogSink::Lines().begin(), LogSink::Lines().end(),
                                        [](const LogLine& l) { return l.isError; });
      EXPECT_EQ(errors, 1) << "one line per failed fetch";
    }
  }
}

TEST_F(RemoteConfigClientTest, ShuttingDownDuringASlowFetchDoesNotWaitForTheServer) {
  LocalConfigServer server;
  ASSERT_TRUE(server.Running());
  server.SetSlowSeconds(30);
  RemoteConfigSettings s = Settings(server.Url("/slow"));
  s.limits.totalSeconds = 30;
  auto client = std::make_unique<RemoteConfigClient>(s);
  client->FetchConfigs(UserAttributes{}, AppAttributes{});
  EXPECT_TRUE(client->IsFetching());
  for (int i = 0; i < 100 && server.hits == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  client.reset();  // abandons the request; the test would hang here otherwise
  SUCCEED();
}

TEST_F(RemoteConfigClientTest, SubscribersCanLeaveAndAFetchDuringAFetchJoinsIt) {
  const std::string path = WriteFile("c.json", "{}");
  RemoteConfigClient client(Settings(path));
  int a = 0, b = 0;
  RemoteConfigClient::SubscriptionId idB = 0;
  client.Subscribe([&](const ConfigResponse&) {
    ++a;
    client.Unsubscribe(idB);  // leaving during a notification is safe
  });
  idB = client.Subscribe([&](const ConfigResponse&) { ++b; });
  client.FetchConfigs(UserAttributes{}, AppAttributes{});
  client.FetchConfigs(UserAttributes{}, AppAttributes{});
  client.InputSample();
  client.InputSample();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(client.SubscriberCount(), 1u);
}

TEST(RemoteConfigSource, AcceptsHttpUrlsAndFilesAndRefusesTheRest) {
  struct Case {
    std::string option;
    bool ok;
    RemoteConfigSource::Kind kind;
    std::string origin, target;
  };
  using K = RemoteConfigSource::Kind;
  for (const Case& c : {Case{"http://127.0.0.1:8080/cfg?env=prod#x", true, K::Http, "http://127.0.0.1:8080", "/cfg?env=prod"},
                        Case{"HTTPS://example.org", true, K::Http, "https://example.org", "/"},
                        Case{"configs/remote.json", true, K::File, "", ""},
                        Case{"ftp://example.org/x", false, K::File, "", ""},
                        Case{"http://user:secret@example.org/", false, K::File, "", ""},
                        Case{"http:///path", false, K::File, "", ""},
                        Case{"http://example.org/a b", false, K::File, "", ""},
                        Case{"http://example.org/" + std::string(3000, 'a'), false, K::File, "", ""}}) {
    std::string error;
    auto s = RemoteConfigSource::FromOption(c.option, "/assets", &error);
    ASSERT_EQ(s.has_value(), c.ok) << c.option;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.option;
      continue;
    }
    EXPECT_EQ(s->kind, c.kind) << c.option;
    if (c.kind == K::Http) {
      EXPECT_EQ(s->origin, c.origin);
      EXPECT_EQ(s->target, c.target);
    }
  }
  auto url = RemoteConfigSource::Url("http://h/p?token=abc", nullptr);
  ASSERT_TRUE(url);
  EXPECT_EQ(url->Describe(), "http://h/p") << "the query, which may hold a token, is not logged";
  EXPECT_EQ(RemoteConfigSource::FromOption("", "/assets", nullptr)->location, "/assets/config/remote.json");
}

}  // namespace
}  // namespace aq::test
