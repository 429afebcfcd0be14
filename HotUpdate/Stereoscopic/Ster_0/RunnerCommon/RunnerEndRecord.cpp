/*
 * Publishes a finished run's result and keeps the stored best up to date.
 */
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerEndRecord.h"

#include "Engine/Core/Format.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Text.h"
#include "Scripts/Tools/OtherTool.h"

namespace Felmoor {

void RunnerEndRecord::Show(int result, const std::string& historyKey, Engine::Text* scoreText, Engine::Text* bestText) {
    const std::string text = std::to_string(result);
    OtherTool::SendScoresMessage(text);
    if (scoreText) scoreText->SetText(Engine::Format::Compose("{0}", result));
    // Must precede the read for the best text, so a new record shows at once; an equal or lower
    // result writes nothing.
    if (Engine::Prefs::GetInt(historyKey, 0) < result) Engine::Prefs::SetInt(historyKey, result);
    if (bestText) bestText->SetText(Engine::Format::Compose("历史最佳：{0}", Engine::Prefs::GetInt(historyKey, 0)));
}

}  // namespace Felmoor
