/*
 * Stores the two base addresses by moving the by-value arguments in.
 */
#include "Scripts/Tools/RemoteServices.h"

RemoteServices::RemoteServices(std::string defaultHostServer, std::string fallbackHostServer)
    : _defaultHostServer(std::move(defaultHostServer)), _fallbackHostServer(std::move(fallbackHostServer)) {}
