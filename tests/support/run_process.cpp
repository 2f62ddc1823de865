#include "run_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace test_support {
namespace {

// The emulator's command words, "|"-separated; empty for a native build.
std::vector<std::string> launcher_words() {
  std::vector<std::string> words;
  const std::string_view joined(PROGRAM_LAUNCHER, sizeof(PROGRAM_LAUNCHER) - 1);
  for (std::size_t begin = 0; begin < joined.size();) {
    const std::size_t end = std::min(joined.find('|', begin), joined.size());
    words.emplace_back(joined.substr(begin, end - begin));
    begin = end + 1;
  }
  return words;
}

const std::vector<std::string> launcher = launcher_words();

void check(bool ok, const char* what) {
  if (!ok) {
    throw std::runtime_error(what);
  }
}

[[noreturn]] void exec_child(const std::string& path, const run_options& options, int out_fd,
                             int err_fd) {
  if (options.close_stdin) {
    close(STDIN_FILENO);
  } else {
    dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
  }
  switch (options.out) {
    case output_to::pipe:
      dup2(out_fd, STDOUT_FILENO);
      break;
    case output_to::dev_full:
      dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
      break;
    case output_to::closed:
      close(STDOUT_FILENO);
      break;
  }
  dup2(err_fd, STDERR_FILENO);
  for (const auto& name : options.unset_env) {
    unsetenv(name.c_str());
  }
  for (const auto& entry : options.set_env) {
    const auto eq = entry.find('=');
    setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
  }
  std::vector<std::string> words = options.wrapper;
  words.insert(words.end(), launcher.begin(), launcher.end());
  words.push_back(path);
  words.insert(words.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (auto& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

}  // namespace

run_result run_program(const std::string& path, const run_options& options) {
  std::array<int, 2> out_pipe{};
  std::array<int, 2> err_pipe{};
  check(pipe2(out_pipe.data(), O_CLOEXEC) == 0 && pipe2(err_pipe.data(), O_CLOEXEC) == 0,
        "pipe failed");
  const pid_t pid = fork();
  check(pid >= 0, "fork failed");
  if (pid == 0) {
    exec_child(path, options, out_pipe[1], err_pipe[1]);
  }
  close(out_pipe[1]);
  close(err_pipe[1]);

  run_result result;
  std::array<pollfd, 2> fds{{{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&result.out, &result.err};
  int open_fds = 2;
  while (open_fds > 0) {
    check(poll(fds.data(), fds.size(), -1) >= 0, "poll failed");
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) {
        continue;
      }
      std::array<char, 65536> buffer{};
      const ssize_t got = read(fds[i].fd, buffer.data(), buffer.size());
      if (got > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
        if (sinks[i]->size() > options.output_limit) {
          kill(pid, SIGKILL);
          waitpid(pid, nullptr, 0);
          close(fds[0].fd);
          close(fds[1].fd);
          throw std::runtime_error(
              path + " wrote more than " + std::to_string(options.output_limit) + " bytes to " +
              (i == 0 ? "standard output" : "standard error") + "; stopped it there");
        }
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_fds;
      }
    }
  }
  int status = 0;
  check(waitpid(pid, &status, 0) == pid, "waitpid failed");
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace test_support
