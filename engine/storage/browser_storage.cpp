#include "engine/storage/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// The page defines Module.hillvexPersist (tools/web/pre.js), which serialises the copies;
// a page without it (a test harness) has no IndexedDB folder to copy to.
EM_JS(void, hillvex_persist_data_folder, (), {
    if (Module['hillvexPersist']) Module['hillvexPersist']();
});

}  // namespace

void engine::BrowserStorage::Persist() { hillvex_persist_data_folder(); }

#else

void engine::BrowserStorage::Persist() {}

#endif
