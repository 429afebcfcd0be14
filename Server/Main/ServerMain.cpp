// lumora-server: the backend API and/or the content server. Prints "listening on URL" once it accepts
// connections and stops cleanly on SIGTERM or SIGINT.
#include "Engine/Core/Log.h"
#include "Server/LumoraServer.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <pthread.h>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using Lumora::Server::LumoraServer;
    using Lumora::Server::ServerSettings;

    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << ServerSettings::Usage();
        return 0;
    }
    std::string error;
    std::optional<ServerSettings> settings =
        ServerSettings::FromCommandLine(args, ServerSettings::ProcessEnvironment(), error);
    if (!settings) {
        std::cerr << "lumora-server: " << error << "\n" << ServerSettings::Usage();
        return 2;
    }
    Engine::Log::SetMainThread();
    Engine::Log::SetConsoleLevel(settings->LogLevel == "error"     ? Engine::LogType::Error
                                 : settings->LogLevel == "warning" ? Engine::LogType::Warning
                                                                   : Engine::LogType::Info);

    // Blocked before any thread starts, so every thread inherits the mask and only sigtimedwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    LumoraServer server(*settings);
    if (!server.Start(error)) {
        Engine::Log::Error("lumora-server: " + error);
        return 1;
    }
    std::cout << "listening on " << server.Url() << std::endl;

    for (;;) {
        timespec tick{1, 0};
        int signal = sigtimedwait(&stopSignals, nullptr, &tick);
        // The log hands messages from worker threads to its listeners only when the main thread asks.
        Engine::Log::DispatchPending();
        if (signal == SIGTERM || signal == SIGINT) break;
    }
    Engine::Log::Info("lumora-server: stopping");
    server.Stop();
    Engine::Log::DispatchPending();
    return 0;
}
