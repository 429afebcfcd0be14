#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

#include <string>
#include <vector>

// Fills a list's parent from its data, reusing the children it has: child i shows item i; when there are more
// items than children the missing ones are copied from the template; surplus children are hidden, never removed.
class CatalogueList {
public:
    CatalogueList() = delete;

    // TItem: the component on each child (and on the template) with InitItem(const TData&).
    template <class TItem, class TData>
    static void Fill(Engine::GameObject* content, const Engine::GameObject* itemTemplate,
                     const std::vector<TData>& items, const std::string& namePrefix) {
        if (!content) return;
        Engine::Transform* parent = content->GetTransform();
        const int count = static_cast<int>(items.size());
        if (parent->ChildCount() < count) {
            for (int i = 0; i < count; ++i) {
                Engine::GameObject* child = nullptr;
                if (i < parent->ChildCount()) {
                    child = parent->GetChild(i)->GetGameObject();
                } else if (itemTemplate) {
                    child = Engine::Instantiate(*itemTemplate, parent, false);
                    child->SetName(namePrefix + std::to_string(i));
                }
                Init<TItem>(child, items[static_cast<size_t>(i)]);
            }
            return;
        }
        for (int i = 0; i < parent->ChildCount(); ++i) {
            Engine::GameObject* child = parent->GetChild(i)->GetGameObject();
            if (i < count) {
                Init<TItem>(child, items[static_cast<size_t>(i)]);
            } else {
                child->SetActive(false);
            }
        }
    }

private:
    template <class TItem, class TData>
    static void Init(Engine::GameObject* child, const TData& data) {
        TItem* item = child ? child->GetComponent<TItem>() : nullptr;
        if (!item) {
            Engine::Log::Error("a list child has no item component: " + (child ? child->Name() : std::string("none")));
            return;
        }
        item->InitItem(data);
    }
};
