/*
 * Holds one point of the flat line from copy to display. The manager calls FindParts, then
 * InitSet, while the object is hidden; ShowImage reveals it, speaks its number and starts a timer
 * whose end calls the manager's ImageShanShu, which brings up the next item.
 */
#include "HotUpdate/Strabismus/SpecializedTraining/ST_item_2.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_GMBase.h"

void ST_item_2::FindParts() {
    Engine::Transform* t = GetTransform();
    ST_item = GetComponent<Engine::Image>();
    if (Engine::Transform* number = t->Find("Number"))
        text_number = number->GetGameObject()->GetComponent<Engine::Text>();
    if (Engine::Transform* title = t->Find("Title")) text_title = title->GetGameObject()->GetComponent<Engine::Text>();
}

// An empty number or title keeps the text already there.
void ST_item_2::InitSet(std::shared_ptr<Engine::Sprite> s, const std::string& number, const std::string& title,
                        Engine::Vector3 localScale, Engine::Vector3 position) {
    if (ST_item) ST_item->SetSprite(std::move(s));
    if (text_number && !number.empty()) text_number->SetText(number);
    if (text_title && !title.empty()) text_title->SetText(title);
    GetTransform()->SetLocalScale(localScale);
    GetTransform()->SetPosition(position);
}

void ST_item_2::ShowImage(float timageTime) {
    GetGameObject()->SetActive(true);
    if (SoundClips) {
        const Engine::Camera* camera = Engine::Camera::Main();
        Engine::AudioSource::PlayClipAtPoint(SoundClips,
                                             camera ? camera->GetTransform()->Position() : Engine::Vector3{});
    }
    StartCoroutine(Shown(timageTime));
}

// Nothing hides the item afterwards, so it stays on the line. The manager may be gone when the
// wait ends, hence the check.
Engine::Routine ST_item_2::Shown(float seconds) {
    co_await Engine::Seconds(seconds);
    if (ST_GMBase* manager = Manager.Get()) manager->ImageShanShu();
}
