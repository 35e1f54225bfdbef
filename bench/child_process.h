#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace varnelle {

// One run of another program, in a process of its own. Linux counts the memory a process had
// before it started another program into that program's peak: the caller should be small.
struct Run {
  bool ok = false;
  long peak_bytes = 0;
  double seconds = 0;
};

// Runs `program` with `arguments`, `input` on its standard input (the passwords), its output
// thrown away: whether it ended with status 0, its time and its peak resident memory.
inline Run RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments, const std::string& input) {
  Run run;
  int in[2];
  if (pipe(in) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  if (spawned == 0 &&
      write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    std::fprintf(stderr, "could not write the passwords\n");
  }
  close(in[1]);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peak_bytes = usage.ru_maxrss * 1024;
  return run;
}

}  // namespace varnelle
