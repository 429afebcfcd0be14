/*
 * Runs a content server without a backend around each test, inside the engine fixture's own set-up
 * and tear-down.
 */
#include "Tests/App/ContentServerFixture.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {

void ContentServerTest::SetUp() {
    EngineTest::SetUp();
    _servers = std::make_unique<LoopbackAppServers>(LoopbackAppServers::Options{.Backend = false});
    StartServer();
    _servers->Connect(Rt().GetMainLoop());
}

void ContentServerTest::TearDown() {
    if (_servers) {
        _servers->Disconnect();
        _servers->Stop();
    }
    EngineTest::TearDown();
}

void ContentServerTest::StartServer() {
    // A failed start returns here, before the app is pointed at the server.
    ASSERT_NO_FATAL_FAILURE(_servers->Start());
    _servers->PointApp();
}

}  // namespace Lumora::Testing
