#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// A fresh self-signed certificate (P-256, SHA-256, valid for a day) that is its own CA, written as PEM files into
// a folder: give CertFile to a TLS loopback server and, as the CA file, to the client that should trust it.
struct SelfSignedCertificate {
    std::string CertFile;
    std::string KeyFile;

    // `names` become the subject alternative names (IP addresses as IP entries, the rest as DNS names).
    static std::optional<SelfSignedCertificate> Create(const std::string& folder,
                                                       const std::vector<std::string>& names = {"127.0.0.1",
                                                                                                "localhost"});
};

}  // namespace Engine
