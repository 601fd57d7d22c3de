#pragma once
// The data folder in a web browser. The page keeps it in IndexedDB through emscripten's
// IDBFS: before the game starts, the page mounts the folder and loads it
// (tools/web/pre.js); Persist() copies what changed back. Off the browser the data folder
// is the file system itself, already durable, and Persist() does nothing.

namespace engine {

struct BrowserStorage {
    /// Starts copying the data folder's changes into IndexedDB. The copy runs in the
    /// background and is one IndexedDB transaction: after it ends, a closed tab keeps
    /// everything written before the call. A call during a copy starts another one when
    /// it ends, so no change is left behind.
    static void Persist();
};

}  // namespace engine
