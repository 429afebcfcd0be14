/*
 * Forwards a button press to the text-select manager, dropping it when there is no manager or
 * answers are closed.
 */
#include "HotUpdate/Enlightenment/TextGames/TS_Item.h"

#include "HotUpdate/Enlightenment/TextGames/TS_GameManager.h"

void TS_Item::But_Item() {
    TS_GameManager* manager = TS_GameManager::Instance.Get();
    if (manager && manager->IsOnCilk) manager->TextLineTrue(IsAsner);
}
