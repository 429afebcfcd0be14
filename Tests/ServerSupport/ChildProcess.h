#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace Lumora::Testing {

// A program run beside the test, e.g. the server binary. It inherits this process's environment plus the
// entries given; its stdout is kept, thrown away or read line by line. A child nobody waited for is killed
// and reaped when the object goes.
class ChildProcess {
public:
    enum class Output { Inherit, Discard, Pipe };
    struct Options {
        // "NAME=VALUE" entries added to this process's environment.
        std::vector<std::string> Environment;
        Output Stdout = Output::Inherit;
        // Inherit or Discard.
        Output Stderr = Output::Inherit;
    };

    // `argv[0]` is the program: a path, or a name looked up in PATH.
    ChildProcess(std::vector<std::string> argv, const Options& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return _pid > 0; }
    // The next line of its stdout (Output::Pipe); false at the end of its output.
    bool ReadLine(std::string& line);
    // Asks it to stop (SIGTERM) and waits: its exit code, or -1 when it did not exit by itself.
    int Terminate();
    // Kills it at once (SIGKILL), as a crash would, and reaps it.
    void Kill();
    // Waits for it to end: its exit code, or -1 when it did not exit by itself.
    int Wait();

private:
    pid_t _pid = -1;
    int _out = -1;
    bool _reaped = false;
};

}  // namespace Lumora::Testing
