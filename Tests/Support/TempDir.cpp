/*
 * Makes a uniquely named folder from the process id, a shared counter and a random number, trying
 * new names until create_directory reports that it really made one, and deletes the tree on
 * destruction.
 */
#include "Tests/Support/TempDir.h"

#include <atomic>
#include <random>
#include <system_error>
#include <unistd.h>

namespace Lumora::Testing {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto name = "lumora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                    std::to_string(rd() % 100000);
        _path = base / name;
        std::error_code ec;
        if (std::filesystem::create_directory(_path, ec)) break;
    }
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace Lumora::Testing
