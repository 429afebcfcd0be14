#pragma once

#include <memory>
#include <string>

namespace Lumora::Testing {

// The checkout's own content tree (its recipes, scene table and course seed), built once per test run and only read
// by the tests: under CTest by the CheckoutContent fixture, which runs lumora-content before the suites that need it
// and names the tree in LUMORA_TEST_CONTENT; a test binary run on its own builds it once per process into a
// temporary folder instead.
class CheckoutContent {
public:
    static const CheckoutContent& Get();

    // Empty when the content could not be had; Error() then says why.
    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    const std::string& Dir() const { return _dir; }
    const std::string& PublicKeyHex() const { return _publicKeyHex; }
    // The key the packages were signed with (a development key).
    const std::string& SecretKeyHex() const { return _secretKeyHex; }
    // The published version of a package for the app's default version; empty when there is none.
    std::string PackageVersion(const std::string& package) const;
    // The course seed with its media addresses pointing at `contentBase`, written to `path`; false when it cannot be.
    bool WriteSeed(const std::string& contentBase, const std::string& path) const;

private:
    CheckoutContent();

    std::string _dir;
    std::string _publicKeyHex;
    std::string _secretKeyHex;
    std::string _error;
    std::shared_ptr<void> _ownedDir;  // the temporary folder of a build made in this process
};

}  // namespace Lumora::Testing
