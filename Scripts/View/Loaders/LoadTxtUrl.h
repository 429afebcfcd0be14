#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Scripts/View/Loaders/LoadSequence.h"

#include <optional>
#include <string>

// Fetches a remote text (the agreement texts): from the text file cache, else a download that writes it there.
// The result goes to the awaiting caller: `auto text = co_await loader->TxtLoading("协议", url);`.
class LoadTxtUrl : public Engine::Component {
public:
    // The text, or none: for an empty URL, a failed download, a load that a newer one on this component has
    // overtaken (its caller would show text the screen has moved away from) and a component that has gone.
    Engine::Completion<std::optional<std::string>> TxtLoading(const std::string& name, const std::string& url);

    // The text of the latest load that succeeded.
    const std::string& TxtData() const { return _txtData; }

private:
    std::string _txtData;
    LoadSequence _loads;
};
