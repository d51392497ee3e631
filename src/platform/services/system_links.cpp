/*
 * Hands URLs to the desktop's opener as a child process, or only logs them in LogOnly mode.
 * Started children are remembered in children_ and collected without waiting, at the next real
 * launch and on destruction.
 */
#include "platform/services/system_links.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/core/log.h"

extern char** environ;

namespace aq {
namespace {

// Ties the spawn actions to a scope, so each return from Launch releases them, and only if their
// setup succeeded.
struct FileActions {
  posix_spawn_file_actions_t actions{};
  bool ok = posix_spawn_file_actions_init(&actions) == 0;
  FileActions() = default;
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  ~FileActions() {
    if (ok) posix_spawn_file_actions_destroy(&actions);
  }
};

}  // namespace

SystemLinks::~SystemLinks() { ReapFinished(); }

void SystemLinks::ReapFinished() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // A result of 0 means the child still runs and stays listed; ECHILD means there is nothing
    // left to collect.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

bool SystemLinks::Launch(const std::string& url) {
  Log(fmt::format("Open link: {}", url));
  if (mode_ == LinkMode::LogOnly) return true;
  ReapFinished();

  FileActions files;
  if (!files.ok) {
    LogError(fmt::format("Open link failed: cannot prepare the opener for {}", url));
    return false;
  }
  // The opener gets no input and none of the game's open files.
  posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&files.actions, STDERR_FILENO + 1);

  // An argument array, never a shell: the URL reaches the opener as one argument, as is.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, hence strerror(rc) and not errno.
  const int rc = posix_spawnp(&pid, program.c_str(), &files.actions, nullptr, argv, environ);
  if (rc != 0) {
    LogError(fmt::format("Open link failed: cannot start xdg-open for {} ({})", url, std::strerror(rc)));
    return false;
  }
  children_.push_back(pid);
  return true;
}

}  // namespace aq
