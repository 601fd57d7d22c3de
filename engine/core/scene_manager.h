#pragma once
// Scenes: registered builders addressed by name and build position, loaded one at a
// time. A load requested during a frame happens at the end of that frame: the objects of
// the old scene are destroyed (except those kept with DontDestroyOnLoad), then the new
// scene's builder runs and its components get OnCreated / OnEnabled.
//
// An asynchronous load builds the new scene at the end of the frame it was asked in,
// holds it inactive with progress 0.9 while `allowSceneActivation` is false, and swaps it
// in at the end of the first frame in which activation is allowed (progress 1, isDone).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"

namespace engine {

struct Scene {
    int handle = 0;  ///< 0: no scene
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return handle != 0; }
};

class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

class SceneRegistry {
  public:
    using Builder = std::function<void()>;
    /// Registers a scene; a later registration of the same name or position replaces it.
    static void Register(const std::string& name, int buildIndex, Builder build);
    static bool Exists(const std::string& name);
    /// -1 when unknown.
    static int BuildIndexOf(const std::string& name);
    static std::string NameAt(int buildIndex);
    /// Number of scenes in the build list (positions 0..n-1).
    static int Count();
    static void Clear();
};

class SceneManager {
  public:
    /// Loads a scene at the end of this frame. Unknown names log and do nothing.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings() { return SceneRegistry::Count(); }
    /// Raised after a scene was built and activated.
    static inline Event<const Scene&> sceneLoaded;

    /// Frame loop: performs a requested load (end of frame).
    static void ProcessPending();
    /// The handle of the scene that survives loads.
    static constexpr int kPersistentScene = 1;
    /// Handle of the scene that is being built (0 when none): new objects go there.
    static int BuildingScene();
    /// True for the active and the persistent scene (objects of a scene held by an
    /// asynchronous load are inactive until it is activated).
    static bool IsSceneLive(int handle);
    static void Reset();
};

}  // namespace engine
