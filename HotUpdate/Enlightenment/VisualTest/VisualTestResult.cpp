/*
 * Shows a finished test beside the same eye's previous value, which is kept in the preferences
 * under a key per eye.
 */
#include "HotUpdate/Enlightenment/VisualTest/VisualTestResult.h"

#include "Engine/Core/Format.h"
#include "Engine/Platform/Prefs.h"

void VisualTestResult::ShowResult(int eye, float index) {
    if (Engine::Text* current = TextCurrentIndex.Get()) {
        current->SetText("本次最终看清视标：" + Engine::Format::Shortest(index));
    }
    const std::string key = KeyOf(eye);
    if (Engine::Text* last = TextLastIndex.Get()) {
        last->SetText(Engine::Prefs::HasKey(key)
                          ? "上次检测结果：" + Engine::Format::Shortest(Engine::Prefs::GetFloat(key))
                          : "这是这只眼睛的第一次检测");
    }
    // Stored only after the old value was read, or the panel would show the new result as the
    // previous one.
    Engine::Prefs::SetFloat(key, index);
    GetGameObject()->SetActive(true);
}
