/*
 * Sets all four answers back to none, on request and through a registered static-reset callback.
 */
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSData.h"

#include "Engine/Core/StaticReset.h"

namespace {
const Engine::StaticResetEntry kReset([] { SSData::Clear(); });
}  // namespace

void SSData::Clear() {
    EyeLeftTime = kNone;
    EyeRightTime = kNone;
    EyeLeftNumber = kNone;
    EyeRightNumber = kNone;
}
