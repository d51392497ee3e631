#pragma once
// A small HTTP server on 127.0.0.1 for the remote configuration tests. It picks a free
// port, serves a few fixed routes, and stops when destroyed or, at the latest, after a
// minute, so a broken test can never leave it running.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace aq::test {

class LocalConfigServer {
 public:
  //   /config  200 with the body set by SetConfig
  //   /slow    waits slowSeconds (while not stopping), then 200 with the config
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
      wake_.wait_for(lock, std::chrono::duration<double>(slowSeconds), [this] { return stopping_; });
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

  std::atomic<int> hits{0};
  double slowSeconds = 3;

 private:
  httplib::Server server_;
  int port_ = -1;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::string config_ = "{}";
  std::thread listener_;
  std::thread watchdog_;
};

}  // namespace aq::test
