// Runs the `vesk` tool as a user runs it, for the tests of this layer: standard input given,
// standard output and error captured, the exit status returned. A run may be started and
// finished apart, so that several run at once, and may go through a program in front (one
// that runs the tool as another user). A run that has not ended when its guard runs out is
// killed and fails the test, so a tool that hangs (on a pipe, say) fails instead of stopping
// the suite.
#pragma once

#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadText(const std::string& name) {
    const auto bytes = ReadFileBytes(name);
    return std::string(bytes.begin(), bytes.end());
}

// How long a run may take before it counts as hung; far beyond what any command needs.
constexpr int TOOL_RUN_GUARD_SECONDS = 60;

// A tool started and not yet finished. Its standard streams go through files in a directory
// of their own, so that the directory of the storage file holds only what the tool made there.
struct RunningTool {
    TempDir io;
    pid_t child = -1;
};

// Starts the tool with `args`, `input` on standard input and `extraEnvironment` added;
// `front` (a program's absolute path and its words) runs it when given.
inline std::unique_ptr<RunningTool> StartTool(const std::vector<std::string>& args,
                                              const std::string& input = "",
                                              const std::vector<std::string>& extraEnvironment = {},
                                              const std::vector<std::string>& front = {}) {
    auto run = std::make_unique<RunningTool>();
    WriteFileBytes(run->io / "in", std::vector<std::uint8_t>(input.begin(), input.end()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, (run->io / "in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (run->io / "out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (run->io / "err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> words(front);
    words.push_back(VESK_TOOL);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment(extraEnvironment);
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "SOURCE_DATE_EPOCH=", 18) != 0)
            environment.push_back(*variable);
    std::vector<char*> envp;
    for (auto& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    const int spawned =
        posix_spawn(&run->child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot run " << argv[0] << ": " << std::strerror(spawned);
        run->child = -1;
    }
    return run;
}

// Waits for a started tool and answers what it did; one still running after `guardSeconds`
// is killed.
inline Result FinishTool(RunningTool& run, int guardSeconds = TOOL_RUN_GUARD_SECONDS) {
    Result result;
    if (run.child < 0)
        return result;
    int status = 0;
    const timespec pause{0, 10 * 1000 * 1000};
    for (int waited = 0; waitpid(run.child, &status, WNOHANG) == 0; ++waited) {
        if (waited == guardSeconds * 100) {
            kill(run.child, SIGKILL);
            waitpid(run.child, &status, 0);
            ADD_FAILURE() << "the tool hung and was killed";
            break;
        }
        nanosleep(&pause, nullptr);
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadText(run.io / "out");
    result.err = ReadText(run.io / "err");
    return result;
}

// Runs the tool with `args`, `input` on standard input and `extraEnvironment` added; a run
// longer than `guardSeconds` is killed.
inline Result RunTool(const std::vector<std::string>& args, const std::string& input = "",
                      const std::vector<std::string>& extraEnvironment = {},
                      int guardSeconds = TOOL_RUN_GUARD_SECONDS) {
    return FinishTool(*StartTool(args, input, extraEnvironment), guardSeconds);
}
