#pragma once

#include <optional>
#include <string>

// What a package update reports while it runs: progress texts, the bar, the version and the end.
class IUpdater {
public:
    virtual ~IUpdater() = default;

    virtual void OnMessage(const std::string& msg) = 0;
    virtual void OnProgress(float progress) = 0;
    virtual void OnVersion(const std::string& ver) = 0;
    virtual void OnUpdateFinish(bool result, const std::optional<std::string>& error) = 0;
    // False once a newer update has replaced this one: its failure is logged but no longer shown.
    virtual bool Wanted() const { return true; }
};
