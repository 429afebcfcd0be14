#pragma once

#include "Engine/Core/Component.h"

// One option button of text select: its label ("A:".."D:") is child 0, the offered character(s) child 1.
class TS_Item : public Engine::Component {
public:
    bool IsAsner = false;

    // The option's button: hands IsAsner to the manager while answers are open.
    void But_Item();
};
