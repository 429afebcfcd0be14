/*
 * Turns the callback of Send into a completion a routine can await, and holds the one current
 * client as a plain pointer that callers must check for null.
 */
#include "Engine/Net/IHttpClient.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/StaticReset.h"

namespace Engine {
namespace {

IHttpClient* g_current = nullptr;
StaticResetEntry s_reset([] { g_current = nullptr; });

}  // namespace

Completion<HttpResponse> IHttpClient::SendAsync(HttpRequest request, const Component* owner) {
    Completion<HttpResponse> done;
    // Without an owner argument, an Owner already set in the request stays in force.
    if (owner) request.Owner = Handle<Component>(owner);
    Send(std::move(request), [done](HttpResponse response) mutable { done.Complete(std::move(response)); });
    return done;
}

IHttpClient* IHttpClient::Current() {
    return g_current;
}

void IHttpClient::SetCurrent(IHttpClient* client) {
    g_current = client;
}

}  // namespace Engine
