/*
 * Turns the home page's button presses into scene changes: the handlers pass a fixed scene name to
 * Enter, except the teacher contact, which goes to ScreenCtrBase.
 */
#include "HotUpdate/Enlightenment/HomePage/HomeButManager.h"

#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/ScreenCtr.h"

// Without a live switcher the press is dropped silently. The name is passed on unchanged and can
// differ from the handler's: ButRivozoTest enters "VisualTest", ButMyopia "PreventMyopia".
void HomeButManager::Enter(const std::string& scene) {
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage(scene);
}

void HomeButManager::ButSetSystem() {
    Enter("PersonalCenter");
}

void HomeButManager::ButSpecialteam() {
    Enter("Specialteam");
}

void HomeButManager::ButRasterSet() {
    Enter("RasterSet");
}

void HomeButManager::ButStrabismusTest() {
    Enter("StrabismusSelfTest");
}

void HomeButManager::ButAstigmatismTest() {
    Enter("AstigmatismSelfTest");
}

void HomeButManager::ButRivozoTest() {
    Enter("VisualTest");
}

void HomeButManager::ButAmblyopiatrics() {
    Enter("Amblyopiatrics");
}

void HomeButManager::ButStrabismusSystem() {
    Enter("StrabismusSystem");
}

void HomeButManager::ButAstigmatism() {
    Enter("Astigmatism");
}

void HomeButManager::ButVisualFunction() {
    Enter("VisualFunction");
}

void HomeButManager::ButMyopia() {
    Enter("PreventMyopia");
}

void HomeButManager::ButTouchTeacher() {
    ScreenCtrBase::ButTouchTeacher();
}
