#pragma once

#include <string>

// Where one package's files are: its main base and its plain-http fallback base on the content server. A file's
// URL is a base, "/" and the file name; the package system asks the main base first, then the fallback.
class RemoteServices {
public:
    RemoteServices(std::string defaultHostServer, std::string fallbackHostServer);

    const std::string& MainBase() const { return _defaultHostServer; }
    const std::string& FallbackBase() const { return _fallbackHostServer; }

private:
    std::string _defaultHostServer;
    std::string _fallbackHostServer;
};
