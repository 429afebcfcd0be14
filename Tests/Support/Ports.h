#pragma once

namespace Lumora::Testing {

// A loopback port that was free a moment ago (bound and closed), outside the range the kernel draws outgoing
// connections' ports from. Nothing listens on it until a test starts something there, so it also serves as a port
// that refuses connections.
int FreeLoopbackPort();
// Whether something accepts connections on 127.0.0.1:port.
bool LoopbackAccepts(int port);

}  // namespace Lumora::Testing
