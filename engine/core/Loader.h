#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/math/Types.h"

namespace wc {

class GameObject;
class Scene;
struct Template;

// Builds objects from scene and template JSON (see content/README.md for the format).
class Loader {
public:
    // Adds the scene's roots; objects get their creation hooks once all are built.
    // False (and a line) when the data has no "roots" list.
    static bool buildScene(Scene* scene, const nlohmann::json& data, const std::string& file);
    // The two halves of buildScene: the roots built, their references set, no hooks run
    // (empty, and a line, without a "roots" list); then their creation hooks.
    static std::vector<Ref<GameObject>> buildRoots(Scene* scene, const nlohmann::json& data, const std::string& file);
    static void finishRoots(const std::vector<Ref<GameObject>>& roots);
    // A new object tree from a template, under `parent` (keeping the template's local
    // pose) or at the root of `scene` (the active scene when null). Null on bad data.
    static GameObject* instantiate(const Template& t, GameObject* parent, Scene* scene = nullptr, int siblingIndex = -1,
                                   const Vec3* position = nullptr, const Quat* rotation = nullptr);
};

}  // namespace wc
