// Runs in the page before the game's main (linked with --pre-js by app/CMakeLists.txt).
//
// The data folder (store, replays, the platform stand-ins' files) lives in IndexedDB
// through emscripten's IDBFS, mounted at /hillvex-data. It is loaded before main starts
// (a run dependency holds main back), and Module.hillvexPersist copies it back after each
// store commit (engine/storage/browser_storage.cpp). Copies never overlap: a request made
// during one starts the next copy when it ends.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = '/hillvex-data';
  ENV['HILLVEX_DATA_DIR'] = dir;
  ENV['HILLVEX_ASSETS'] = '/assets';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('hillvex-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('hillvex: cannot load the saved data (' + err + '); starting empty');
    removeRunDependency('hillvex-data');
  });

  var copying = false, again = false;
  Module['hillvexPersisted'] = 0;  // copies finished, for tests and the page
  // True when every requested copy has finished (a closed tab then loses nothing).
  Module['hillvexPersistIdle'] = function () { return !copying && !again; };
  Module['hillvexPersist'] = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.error('hillvex: saving to the browser storage failed (' + err + ')');
      else Module['hillvexPersisted']++;
      if (again) { again = false; Module['hillvexPersist'](); }
    });
  };

  // Leaving the page (tab hidden, closed or reloaded): commit what the frame has not yet,
  // which starts a copy; IndexedDB finishes a transaction already begun.
  function save() { if (Module['_hillvex_save']) Module['_hillvex_save'](); }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') save();
  });
  window.addEventListener('pagehide', save);
});
