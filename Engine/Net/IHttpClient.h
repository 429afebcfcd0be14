#pragma once

#include "Engine/Core/Routine.h"
#include "Engine/Net/HttpRequest.h"
#include "Engine/Net/HttpRequestHandle.h"
#include "Engine/Net/HttpResponse.h"

namespace Engine {

class Component;

// The one seam between the app and HTTP. Called on the main loop; every result and progress report arrives on
// the main loop, never inside Send. A client belongs to one runtime (its MainLoop) and is destroyed before it;
// once destroyed it runs no callback, also none already queued.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // A refused request (see HttpRequest::Refusal) ends with ConnectionError and 0 attempts, without connecting.
    virtual HttpRequestHandle Send(HttpRequest request, HttpCallback onDone) = 0;

    // For routines: `HttpResponse r = co_await client.SendAsync(request, this);`. With an owner that has gone by
    // the end, the completion never completes (the owner's routines have ended anyway).
    Completion<HttpResponse> SendAsync(HttpRequest request, const Component* owner = nullptr);

    // The client app code talks to (set by whoever owns it; tests put a fake here). Not owned.
    static IHttpClient* Current();
    static void SetCurrent(IHttpClient* client);
};

}  // namespace Engine
