/*
 * Runs a program with posix_spawnp and looks after its pid and the read end of its stdout pipe. A
 * failed start leaves _pid at -1, and signals go only to a positive pid that hasn't been reaped.
 * Wait sets _reaped, because the system may give a reaped pid to another process.
 */
#include "Tests/ServerSupport/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Lumora::Testing {

namespace {

// The pointers lead into the strings of `texts`, which must stay alive and unchanged until the
// spawn is done. The null pointer marks the end of the array.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> argv, const Options& options) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), options.Environment.begin(), options.Environment.end());

    int pipeEnds[2] = {-1, -1};
    if (options.Stdout == Output::Pipe && ::pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.Stdout == Output::Pipe) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    } else if (options.Stdout == Output::Discard) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    if (options.Stderr == Output::Discard) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> envp = Pointers(env);
    if (posix_spawnp(&_pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end still open, ReadLine would never see the end of the output.
    if (options.Stdout == Output::Pipe) {
        ::close(pipeEnds[1]);
        _out = pipeEnds[0];
    }
}

ChildProcess::~ChildProcess() {
    if (_pid > 0 && !_reaped) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    if (_out >= 0) ::close(_out);
}

// Reads byte by byte, so nothing past the newline is taken. The output "a\n\nb" gives "a", "" and
// "b", each with true, then false.
bool ChildProcess::ReadLine(std::string& line) {
    line.clear();
    if (_out < 0) return false;
    char c = 0;
    for (;;) {
        ssize_t n = ::read(_out, &c, 1);
        if (n <= 0) return !line.empty();
        if (c == '\n') return true;
        line.push_back(c);
    }
}

int ChildProcess::Terminate() {
    if (_pid > 0 && !_reaped) ::kill(_pid, SIGTERM);
    return Wait();
}

void ChildProcess::Kill() {
    if (_pid > 0 && !_reaped) ::kill(_pid, SIGKILL);
    Wait();
}

int ChildProcess::Wait() {
    if (_pid <= 0 || _reaped) return -1;
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _reaped = true;
    // A child that calls exit(3) gives 3; one ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace Lumora::Testing
