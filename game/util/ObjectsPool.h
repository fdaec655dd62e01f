#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// Copies of named scene templates, reused once handed back. The templates are found by
// global name search: "Base" alone, or "Base0" (or from "Base1"), "Base1", ... up to the
// first missing number.
class ObjectsPool {
public:
    ObjectsPool(const std::string& baseName, bool withIndexes, bool hideBases);

    // idx -1: a random template when there are several, else the first. Null (and one log
    // line) when the template is out of range or gone.
    wc::GameObject* getFromPool(int idx = -1);
    // Back on the idle list of the template of the same name, once; switched off with
    // `removeFromParent`.
    void sendToPool(wc::GameObject* obj, bool removeFromParent = true);
    void sendAllToPool();

    int getInstanceType(const wc::GameObject* obj) const;
    int numIDxs() const { return int(bases_.size()); }
    int getRandIDx() const;

private:
    std::vector<wc::Ref<wc::GameObject>> bases_;
    std::vector<std::vector<wc::Ref<wc::GameObject>>> idle_;  // per template, oldest first
    std::vector<wc::Ref<wc::GameObject>> handedOut_;
};

}  // namespace game
