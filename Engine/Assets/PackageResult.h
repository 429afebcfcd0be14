#pragma once

#include <string>
#include <utility>

namespace Engine {

// Why a package step failed, for callers that branch on it; the message is for the log.
enum class PackageError {
    None,
    NotInitialized,   // Initialize has not succeeded
    InvalidArgument,  // a bad name, version, base URL or key given by the caller
    Network,          // no usable reply from any base
    BadVersion,       // the server's version text is not a valid version
    BadSignature,     // the manifest's signature is missing or does not verify
    BadManifest,      // signed, but not a well-formed manifest of this package and version
    BadFile,          // a data file whose size or SHA-256 is not the manifest's
    NotCached,        // asked for local content that is not there
    Storage,          // the cache folder could not be read or written
    SceneNotFound,    // no such scene in the active manifest, or none registered under that path
    SceneLoadFailed,  // the scene was asked for but not built
    Cancelled,
};

struct PackageResult {
    PackageError Error = PackageError::None;
    std::string Message;

    bool Ok() const { return Error == PackageError::None; }
    static PackageResult Success() { return {}; }
    static PackageResult Failure(PackageError error, std::string message) { return {error, std::move(message)}; }
};

struct PackageVersionResult : PackageResult {
    std::string Version;  // valid when Ok()
};

}  // namespace Engine
