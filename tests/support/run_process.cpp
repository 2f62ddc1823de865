/*
 * Runs a program as a child process and gathers its output and exit status. The command line and
 * environment are built first as strings, then as pointer arrays for posix_spawnp, so the strings
 * have to stay unchanged until the spawn returns. Two pipes carry the child's streams back; the
 * parent drains both to end of file and only then reaps the child. Failed system calls surface as
 * std::runtime_error, and descriptors are closed by their destructors on every path.
 */
#include "run_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string_view>

// POSIX leaves declaring it to the program; glibc declares it too.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace test_support {
namespace {

// The emulator's command words, "|"-separated; empty for a native build.
std::vector<std::string> launcher_words() {
  std::vector<std::string> words;
  // The size comes from the literal less its terminator. With "a|b", the first pass takes [0, 1)
  // and moves begin to 2; no further bar is found, so end is clamped to 3 and "b" is taken. A
  // doubled bar gives an empty word, a trailing one adds nothing.
  const std::string_view joined(PROGRAM_LAUNCHER, sizeof(PROGRAM_LAUNCHER) - 1);
  for (std::size_t begin = 0; begin < joined.size();) {
    const std::size_t end = std::min(joined.find('|', begin), joined.size());
    words.emplace_back(joined.substr(begin, end - begin));
    begin = end + 1;
  }
  return words;
}

const std::vector<std::string> launcher = launcher_words();

// The message is taken from errno, so call this directly after the call being tested, before
// anything else can change it.
void check(bool ok, const char* what) {
  if (!ok) {
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
  }
}

// posix_spawn functions return their error instead of setting errno.
void check_spawn(int error, const char* what) {
  errno = error;
  check(error == 0, what);
}

// Without a '=' find returns npos and substr keeps the whole entry, so a bare name from unset_env
// compares equal to the name in "NAME=value".
std::string_view name_of(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// This process's environment without the names options unset or set, then the set entries.
std::vector<std::string> child_environment(const run_options& options) {
  const auto replaced = [&](std::string_view entry) {
    const auto same = [&](const std::string& other) { return name_of(other) == name_of(entry); };
    return std::any_of(options.unset_env.begin(), options.unset_env.end(), same) ||
           std::any_of(options.set_env.begin(), options.set_env.end(), same);
  };
  std::vector<std::string> entries;
  for (char** e = environ; *e != nullptr; ++e) {
    if (!replaced(*e)) {
      entries.emplace_back(*e);
    }
  }
  // Appended after the filtering, so a name in both lists ends up set, not removed.
  entries.insert(entries.end(), options.set_env.begin(), options.set_env.end());
  return entries;
}

// Null-terminated pointers to the words, which must outlive them.
std::vector<char*> pointers(std::vector<std::string>& words) {
  std::vector<char*> p;
  p.reserve(words.size() + 1);
  for (auto& word : words) {
    p.push_back(word.data());
  }
  p.push_back(nullptr);
  return p;
}

// The child's file actions: standard input from /dev/null or closed, output as asked, errors
// into err_fd.
class file_actions {
 public:
  file_actions(const run_options& options, int out_fd, int err_fd) {
    check_spawn(posix_spawn_file_actions_init(&actions_), "posix_spawn_file_actions_init");
    if (options.close_stdin) {
      add(posix_spawn_file_actions_addclose(&actions_, STDIN_FILENO));
    } else {
      add(posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0));
    }
    switch (options.out) {
      case output_to::pipe:
        add(posix_spawn_file_actions_adddup2(&actions_, out_fd, STDOUT_FILENO));
        break;
      case output_to::dev_full:
        add(posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/full", O_WRONLY, 0));
        break;
      case output_to::closed:
        add(posix_spawn_file_actions_addclose(&actions_, STDOUT_FILENO));
        break;
    }
    // The pipe ends themselves are close-on-exec, while dup2 onto another number clears that flag,
    // so the program keeps just its standard streams and no stray write end that would delay end
    // of file.
    add(posix_spawn_file_actions_adddup2(&actions_, err_fd, STDERR_FILENO));
  }
  ~file_actions() { posix_spawn_file_actions_destroy(&actions_); }
  file_actions(const file_actions&) = delete;
  file_actions& operator=(const file_actions&) = delete;
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  // A constructor that throws never gets its destructor run, so the initialized actions are
  // destroyed here before the error is raised.
  void add(int error) {
    if (error != 0) {
      posix_spawn_file_actions_destroy(&actions_);
      check_spawn(error, "posix_spawn_file_actions");
    }
  }
  posix_spawn_file_actions_t actions_{};
};

// Closes the descriptor when it goes out of scope.
struct descriptor {
  int fd = -1;
  ~descriptor() { release(); }
  // Resetting fd makes a second call harmless: the destructor would otherwise close a number that
  // may since have been reused.
  void release() {
    if (fd >= 0) {
      close(fd);
      fd = -1;
    }
  }
};

}  // namespace

run_result run_program(const std::string& path, const run_options& options) {
  std::vector<std::string> words = options.wrapper;
  // The wrapper comes first so that it starts the emulator, which in turn starts the program;
  // words[0] is whichever of them is present.
  words.insert(words.end(), launcher.begin(), launcher.end());
  words.push_back(path);
  words.insert(words.end(), options.args.begin(), options.args.end());
  std::vector<std::string> environment = child_environment(options);
  const std::vector<char*> argv = pointers(words);
  const std::vector<char*> envp = pointers(environment);

  std::array<int, 2> out_pipe{};
  std::array<int, 2> err_pipe{};
  check(pipe2(out_pipe.data(), O_CLOEXEC) == 0, "pipe2");
  // Owned before the next check, so that a failure of the second pipe2 still closes the first
  // pair.
  descriptor out_read{out_pipe[0]};
  descriptor out_write{out_pipe[1]};
  check(pipe2(err_pipe.data(), O_CLOEXEC) == 0, "pipe2");
  descriptor err_read{err_pipe[0]};
  descriptor err_write{err_pipe[1]};

  pid_t pid = 0;
  {
    const file_actions actions(options, out_write.fd, err_write.fd);
    check_spawn(posix_spawnp(&pid, argv[0], actions.get(), nullptr, argv.data(), envp.data()),
                ("posix_spawnp " + words[0]).c_str());
  }
  // End of file arrives only once every write end is closed; if the parent kept its copies, the
  // loop below would never finish.
  out_write.release();
  err_write.release();

  run_result result;
  // Both pipes are polled together because a child blocked on a full pipe would hang if the parent
  // were waiting on the other one.
  std::array<pollfd, 2> fds{{{out_read.fd, POLLIN, 0}, {err_read.fd, POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&result.out, &result.err};
  int open_fds = 2;
  while (open_fds > 0) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      check(errno == EINTR, "poll");
      continue;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // A finished stream has fd -1, which poll ignores. Any event leads to a read, since a hangup
      // can come without POLLIN and the read then returns 0.
      if (fds[i].fd < 0 || fds[i].revents == 0) {
        continue;
      }
      std::array<char, 65536> buffer{};
      const ssize_t got = read(fds[i].fd, buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) {
        continue;
      }
      check(got >= 0, "read");
      if (got == 0) {
        fds[i].fd = -1;
        --open_fds;
        continue;
      }
      sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
      // Exactly output_limit bytes are accepted. The test follows each append, so a sink exceeds
      // the limit by at most one buffer; the child is killed and reaped before the throw to leave
      // no zombie.
      if (sinks[i]->size() > options.output_limit) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        throw std::runtime_error(path + " wrote more than " + std::to_string(options.output_limit) +
                                 " bytes to " + (i == 0 ? "standard output" : "standard error") +
                                 "; stopped it there");
      }
    }
  }
  int status = 0;
  check(waitpid(pid, &status, 0) == pid, "waitpid");
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace test_support
