/*
 * Fills in the example nginx configuration from the source tree, runs nginx on it as a child
 * process and waits until its port accepts connections. Start returns false with a reason when no
 * binary is found or the port stays closed for 10 s; in the second case the child is still held,
 * and the destructor ends it. Url needs the port that Start chooses.
 */
#include "Tests/ServerSupport/NginxFront.h"

#include "Tests/Support/Ports.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace Lumora::Testing {
namespace {

namespace fs = std::filesystem;

// The search goes on behind the inserted text, so a value that contains the name can't loop
// forever: replacing "@X@" with "@X@1" in "a@X@b" gives "a@X@1b" and stops.
std::string Replace(std::string text, const std::string& name, const std::string& value) {
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
        text.replace(at, name.size(), value);
    }
    return text;
}

}  // namespace

std::string NginxFront::Binary() {
    for (const char* path : {"/usr/sbin/nginx", "/usr/bin/nginx", "/usr/local/sbin/nginx"}) {
        if (::access(path, X_OK) == 0) return path;
    }
    return {};
}

// "daemon off" in the start command keeps the nginx master as the direct child, so the signal
// reaches it.
NginxFront::~NginxFront() {
    // SIGTERM: the master stops its workers; after a SIGKILL they would keep the port.
    if (_process) _process->Terminate();
}

bool NginxFront::Start(const fs::path& folder, int port, const std::vector<int>& backendPorts,
                       const std::string& content, std::string& error) {
    const std::string binary = Binary();
    if (binary.empty()) {
        error = "nginx is not installed";
        return false;
    }
    // This creates `folder` as well, which has to exist before nginx.conf is written into it.
    fs::create_directories(folder / "temp");
    std::ifstream in(LUMORA_SOURCE_ROOT "/Server/Deploy/nginx-at-scale.conf");
    std::stringstream example;
    example << in.rdbuf();
    std::string servers;
    for (int backend : backendPorts) {
        // Ports 8001 and 8002 give two server lines. With these limits, one failed attempt takes a
        // backend out of use for 10 s.
        servers += "server 127.0.0.1:" + std::to_string(backend) + " max_fails=1 fail_timeout=10s;\n";
    }
    _port = port > 0 ? port : FreeLoopbackPort();
    std::string config = Replace(example.str(), "@PREFIX@", folder.string());
    config = Replace(config, "@LISTEN@", "127.0.0.1:" + std::to_string(_port));
    config = Replace(config, "@BACKENDS@", servers);
    config = Replace(config, "@CONTENT@", content);
    const fs::path file = folder / "nginx.conf";
    // The temporary stream closes at the end of this statement, so the file is written out before
    // nginx starts and reads it.
    std::ofstream(file) << config;
    // Workers of a master started by root would run as an unprivileged user who cannot read the test's folders;
    // elsewhere nginx ignores the directive with a warning.
    _process = std::make_unique<ChildProcess>(
        std::vector<std::string>{binary, "-p", folder.string(), "-c", file.string(), "-g", "daemon off; user root;"},
        ChildProcess::Options{.Stdout = ChildProcess::Output::Discard, .Stderr = ChildProcess::Output::Discard});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!LoopbackAccepts(_port)) {
        if (std::chrono::steady_clock::now() > end) {
            std::ifstream log(folder / "error.log");
            std::stringstream text;
            text << log.rdbuf();
            error = "nginx did not start: " + text.str();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string NginxFront::Url() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

}  // namespace Lumora::Testing
