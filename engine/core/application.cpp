/*
 * Keeps the root folder for assets in one string, built on first use and replaced by
 * SetAssetsPath, and joins relative paths onto it.
 */
#include "engine/core/application.h"

#include <cstdlib>

namespace engine {
namespace {
std::string& AssetsRoot() {
    static std::string root = [] {
        // Read once, on the first call; an empty variable counts as unset.
        if (const char* env = std::getenv("HILLVEX_ASSETS"); env && *env) return std::string(env);
#ifdef HILLVEX_DEFAULT_ASSETS_DIR
        return std::string(HILLVEX_DEFAULT_ASSETS_DIR);
#else
        return std::string("assets");
#endif
    }();
    return root;
}
}  // namespace

const std::string& Application::AssetsPath() { return AssetsRoot(); }
void Application::SetAssetsPath(std::string path) { AssetsRoot() = std::move(path); }
std::string Application::AssetPath(const std::string& relative) {
    return AssetsRoot() + "/" + relative;
}

}  // namespace engine
