// Child processes for the tests that run programs (host-demo, Xvfb, xdotool): start with
// extra environment, read standard output line by line with a time limit, wait with a time
// limit, and always kill and reap on destruction, so a test can never hang or leak a child.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace host::testing {

// The program's path found through PATH, or empty.
inline std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string directories = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= directories.size()) {
        std::size_t end = directories.find(':', start);
        std::string directory =
            directories.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return {};
}

class Child {
public:
    struct Options {
        std::vector<std::string> environment; // NAME=VALUE, added to (or replacing) ours
        bool captureOutput = false;           // standard output into ReadLine
        bool quiet = false;                   // standard error to /dev/null
        bool mergeErrors = false;             // standard error into the captured output
        int passFd = -1;                      // a descriptor the child keeps open
    };

    static std::unique_ptr<Child> Start(const std::vector<std::string>& argv,
                                        const Options& options) {
        int out[2] = {-1, -1};
        if (options.captureOutput && pipe2(out, O_CLOEXEC) != 0) {
            return nullptr;
        }
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            std::string entry = *e;
            bool replaced = false;
            for (const std::string& extra : options.environment) {
                replaced |=
                    entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
            }
            if (!replaced) {
                env.push_back(entry);
            }
        }
        env.insert(env.end(), options.environment.begin(), options.environment.end());
        std::vector<char*> args, envp;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        for (const std::string& e : env) {
            envp.push_back(const_cast<char*>(e.c_str()));
        }
        envp.push_back(nullptr);
        pid_t pid = fork();
        if (pid < 0) {
            return nullptr;
        }
        if (pid == 0) {
            if (options.captureOutput) {
                dup2(out[1], STDOUT_FILENO);
            }
            if (options.mergeErrors && options.captureOutput) {
                dup2(out[1], STDERR_FILENO);
            } else if (options.quiet) {
                int null = open("/dev/null", O_WRONLY);
                dup2(null, STDERR_FILENO);
            }
            if (options.passFd >= 0) {
                fcntl(options.passFd, F_SETFD, 0);
            }
            execve(args[0], args.data(), envp.data());
            _exit(127);
        }
        auto child = std::unique_ptr<Child>(new Child(pid));
        if (options.captureOutput) {
            close(out[1]);
            child->out_ = out[0];
        }
        return child;
    }

    ~Child() {
        if (running_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) {
            close(out_);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line of standard output, without its newline; false at the end of the output
    // or when nothing came within the time.
    bool ReadLine(std::string& line, int timeoutMs) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            std::size_t newline = buffer_.find('\n');
            if (newline != std::string::npos) {
                line = buffer_.substr(0, newline);
                buffer_.erase(0, newline + 1);
                return true;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
            if (out_ < 0 || left <= 0) {
                return false;
            }
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) {
                return false;
            }
            char chunk[4096];
            ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) {
                return false;
            }
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Reads lines until one starts with `prefix` (answered) or the time is up (empty).
    std::string WaitForLine(const std::string& prefix, int timeoutMs, std::string* seen = nullptr) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::string line;
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
            if (left <= 0 || !ReadLine(line, static_cast<int>(left))) {
                return {};
            }
            if (seen != nullptr) {
                *seen += line + "\n";
            }
            if (line.rfind(prefix, 0) == 0) {
                return line;
            }
        }
    }

    // The exit status, or -1 when the child did not end within the time (it is then killed).
    int Wait(int timeoutMs) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (running_) {
            int status = 0;
            pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                running_ = false;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                running_ = false;
                return -1;
            }
            usleep(10000);
        }
        return -1;
    }

    // Asks the child to end, then makes sure it does.
    void Stop() {
        if (running_) {
            kill(pid_, SIGTERM);
            Wait(3000);
        }
    }

private:
    explicit Child(pid_t pid) : pid_(pid) {}
    pid_t pid_;
    bool running_ = true;
    int out_ = -1;
    std::string buffer_;
};

// Runs a program to its end within the time; answers its exit status (-1: killed at the
// time limit) and its standard output.
inline int RunProgram(const std::vector<std::string>& argv, const Child::Options& options,
                      int timeoutMs, std::string* output) {
    Child::Options capture = options;
    capture.captureOutput = true;
    std::unique_ptr<Child> child = Child::Start(argv, capture);
    if (child == nullptr) {
        return -1;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string line;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0 || !child->ReadLine(line, static_cast<int>(left))) {
            break;
        }
        if (output != nullptr) {
            *output += line + "\n";
        }
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    return child->Wait(static_cast<int>(std::max<long long>(left, 100)));
}

// An X server of our own for the tests of the live back end: Xvfb on a display it picks itself
// (-displayfd, so tests running side by side never collide), killed with the object. `display`
// is ":N", or empty when the server could not be started within `timeoutMs`.
class XvfbServer {
public:
    // `dpi` 0 leaves the server's own density.
    XvfbServer(const std::string& xvfb, const std::string& screen, int timeoutMs, int dpi = 0) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        Child::Options options;
        options.quiet = true;
        options.passFd = fds[1];
        std::vector<std::string> argv{xvfb,        "-displayfd", std::to_string(fds[1]),
                                      "-screen",   "0",          screen,
                                      "-nolisten", "tcp",        "-noreset"};
        if (dpi > 0) {
            argv.insert(argv.end(), {"-dpi", std::to_string(dpi)});
        }
        server_ = Child::Start(argv, options);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (server_ != nullptr && poll(&p, 1, timeoutMs) > 0 && read(fds[0], &c, 1) == 1 &&
               c != '\n') {
            number.push_back(c);
        }
        close(fds[0]);
        if (!number.empty()) {
            display = ":" + number;
        }
    }

    // What a program on the live back end needs to show on this server: the display, no sound
    // device, and no leak report (the X and D-Bus libraries SDL loads keep a little memory to
    // the end; our own code's leaks are checked by the headless runs).
    static std::vector<std::string> ProgramEnvironment(const std::string& on) {
        return {"DISPLAY=" + on, "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=detect_leaks=0"};
    }

    std::string display;

private:
    std::unique_ptr<Child> server_;
};

} // namespace host::testing
