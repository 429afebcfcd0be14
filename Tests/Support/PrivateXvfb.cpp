/*
 * Finds an unused X display number, starts Xvfb on it and waits for its socket to appear. Only a
 * server that got that far is remembered for the exit handler and announced through DISPLAY.
 */
#include "Tests/Support/PrivateXvfb.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Lumora::Testing {
namespace {

// The running server's process id; 0 means there is nothing to stop.
pid_t g_xvfb = 0;

void StopXvfb() {
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        waitpid(g_xvfb, nullptr, 0);
        g_xvfb = 0;
    }
}

}  // namespace

bool StartPrivateXvfb(std::string& error) {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) {
        error = "no /usr/bin/Xvfb";
        return false;
    }
    // Tries :90 to :189, skipping numbers whose lock file or socket already exists.
    for (int n = 90; n < 190; ++n) {
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (std::filesystem::exists(lock) || std::filesystem::exists(socket)) continue;
        const std::string display = ":" + std::to_string(n);
        const char* argv[] = {"Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, "/usr/bin/Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            error = "cannot start Xvfb";
            return false;
        }
        // Waits up to 100 times 50 ms, about five seconds, for the socket.
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Notices without blocking that the server has exited, and reaps it.
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = 0;
                break;
            }
        }
        if (pid == 0) continue;  // lost the race for this number
        // Still running but without a socket: it is stopped and reaped before the next number is
        // tried.
        if (!std::filesystem::exists(socket)) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            continue;
        }
        g_xvfb = pid;
        std::atexit(StopXvfb);
        setenv("DISPLAY", display.c_str(), 1);
        return true;
    }
    error = "no free display number for Xvfb";
    return false;
}

}  // namespace Lumora::Testing
