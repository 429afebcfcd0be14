#include "Scripts/Tools/RemoteServices.h"

RemoteServices::RemoteServices(std::string defaultHostServer, std::string fallbackHostServer)
    : _defaultHostServer(std::move(defaultHostServer)), _fallbackHostServer(std::move(fallbackHostServer)) {}

std::string RemoteServices::GetRemoteMainURL(const std::string& fileName) const {
    return _defaultHostServer + "/" + fileName;
}

std::string RemoteServices::GetRemoteFallbackURL(const std::string& fileName) const {
    return _fallbackHostServer + "/" + fileName;
}
