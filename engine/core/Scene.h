#pragma once
#include <memory>
#include <string>
#include <vector>

namespace wc {

class GameObject;
struct ObjectBuilder;

// A loaded scene: its root objects in order. Owned by the SceneManager.
class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex, int handle);
    ~Scene();

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }

    int rootCount() const { return int(roots_.size()); }
    GameObject* root(int i) const;
    std::vector<GameObject*> rootObjects() const;
    // Root by exact name / by prefix, first in order; inactive roots count.
    GameObject* findRoot(const std::string& name) const;
    GameObject* findRootByPrefix(const std::string& prefix) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    friend struct ObjectBuilder;
    void adopt(std::unique_ptr<GameObject> go, int index = -1);
    std::unique_ptr<GameObject> release(GameObject* go);
    int indexOf(const GameObject* go) const;

    std::string name_, path_;
    int buildIndex_, handle_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace wc
