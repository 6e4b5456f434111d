// Runs before the game in the page (linked with --pre-js): the player's data folder, the page's events
// the game hears through it, and the loading bar's and fault message's hooks. index.html sets
// Module.setStatus, Module.onFirstFrame and Module.showFault before this runs.
Module.canvas = document.getElementById('canvas');
// The game's log lines carry their level ("[12:00:00.000] [info] ..."): each goes to the console as that.
Module.print = (text) => console.log(text);
Module.printErr = (text) => {
  const level = /^\[[^\]]*\] \[(\w+)\]/.exec(text);
  if (level && level[1] === 'info') console.log(text);
  else if (level && level[1] === 'warning') console.warn(text);
  else console.error(text);
};

// /data lives in IndexedDB: read back before the game starts, written through after every committed save
// and whenever the page is hidden or left.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  // Emscripten 3.1.6's rename over an existing file leaves the replaced file in its table of names, where
  // it comes back once the new one is removed: an outbox emptied after its last change was taken would
  // read back as the one before. Removing the target first keeps the table right, and is as atomic here
  // as the rename: nothing else runs between the two.
  const rename = FS.rename;
  FS.rename = (from, to) => {
    if (from !== to) {
      try {
        if (!FS.isDir(FS.lookupPath(to).node.mode)) FS.unlink(to);
      } catch (missing) { /* nothing to replace */ }
    }
    return rename(from, to);
  };
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('data folder');
  FS.syncfs(true, (error) => {
    if (error) console.warn('Thaw: the saved data could not be read back (' + error + '); the game starts afresh.');
    removeRunDependency('data folder');
  });
});

// The game server to play on, in Module.thawServer: the page's ?server=URL (kept for the next visits), else
// the one kept, else the page's own origin when it answers as thaw-backend does (serve --web); none plays
// on the game's own backend in the page. Kept, so that a page served from the cache while its server is
// down still plays on that server (through the outbox) and never splits a player's progress in two.
Module.preRun.push(() => {
  addRunDependency('game server');
  const choose = (address, keep) => {
    if (address) Module.thawServer = address;
    if (address && keep) {
      try { localStorage.setItem('thaw.server', address); } catch (error) {}
    }
    removeRunDependency('game server');
  };
  const asked = new URLSearchParams(location.search).get('server');
  if (asked) return choose(asked, true);
  let kept = null;
  try { kept = localStorage.getItem('thaw.server'); } catch (error) {}
  if (kept) return choose(kept, false);
  const giveUp = new AbortController();
  const timer = setTimeout(() => giveUp.abort(), 2000);
  fetch(location.origin + '/healthz', { signal: giveUp.signal, cache: 'no-store' })
    .then((reply) => (reply.ok ? reply.json() : null))
    .then((health) => choose(health && health.status === 'ok' ? location.origin : null, true))
    .catch(() => choose(null, false))
    .finally(() => clearTimeout(timer));
});

(() => {
  let syncing = false;
  let again = false;
  let failures = 0;
  Module.keepDataFolder = () => {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      // A file the game replaced while the sync read the folder fails it; the next try finds the new one.
      if (error) {
        failures += 1;
        if (failures === 3) console.error('Thaw: the saved data could not be written to IndexedDB: ' + error);
        if (failures < 3) again = true;
      } else {
        failures = 0;
      }
      if (again) {
        again = false;
        Module.keepDataFolder();
      }
    });
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') Module.keepDataFolder();
  });
  window.addEventListener('pagehide', () => Module.keepDataFolder());

  // The phone's back button: one entry of history of our own, taken back at each press and heard as Escape.
  history.pushState({ thaw: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ thaw: true }, '');
    if (Module._thaw_press_back) Module._thaw_press_back();
  });

  // The screen stays on while the page is shown, where the browser allows (it asks for a touch first).
  let wakeLock = null;
  const keepAwake = () => {
    if (!('wakeLock' in navigator) || wakeLock !== null || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then((lock) => {
      wakeLock = lock;
      lock.addEventListener('release', () => { wakeLock = null; });
    }, () => {});
  };
  document.addEventListener('pointerdown', keepAwake);
  document.addEventListener('visibilitychange', keepAwake);
})();
