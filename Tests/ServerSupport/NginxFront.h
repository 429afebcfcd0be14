#pragma once

#include "Tests/ServerSupport/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {

// nginx from the repository's example (Server/Deploy/nginx-at-scale.conf) on a free loopback port: round robin
// over lumora-server processes for "/app" and "/health", the content tree served by nginx itself. Stopped when the
// object goes.
class NginxFront {
public:
    // The nginx binary, or "" when it is not installed.
    static std::string Binary();

    NginxFront() = default;
    ~NginxFront();
    NginxFront(const NginxFront&) = delete;
    NginxFront& operator=(const NginxFront&) = delete;

    // Writes its configuration and files below `folder` and starts it on `port` (a free loopback one when 0);
    // false with `error` when it does not accept connections.
    bool Start(const std::filesystem::path& folder, int port, const std::vector<int>& backendPorts,
               const std::string& content, std::string& error);
    int Port() const { return _port; }
    // "http://127.0.0.1:PORT".
    std::string Url() const;

private:
    std::unique_ptr<ChildProcess> _process;
    int _port = 0;
};

}  // namespace Lumora::Testing
