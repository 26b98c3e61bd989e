'use strict';
// Starts Menagerie in the page: checks for WebGL 2 and for another tab, turns the address's options into the
// game's arguments, shows the download's progress, keeps the data folder in IndexedDB.
(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const message = document.getElementById('message');

  function showMessage(text) {
    message.textContent = text;
    message.hidden = false;
    loading.hidden = true;
    canvas.hidden = true;
  }

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (error) {
      return false;
    }
  }

  // ?autoplay=1, ?seed=S and ?seconds=N, checked before they become arguments.
  function argumentsFromAddress() {
    const params = new URLSearchParams(location.search);
    const args = ['--data-dir', '/data'];
    if (params.get('autoplay') === '1') args.push('--autoplay');
    const seed = params.get('seed');
    if (seed !== null) {
      if (!/^[0-9]{1,19}$/.test(seed)) throw new Error('seed must be a whole number, not "' + seed + '"');
      args.push('--seed', seed);
    }
    const seconds = params.get('seconds');
    if (seconds !== null) {
      if (!/^[0-9]{1,7}(\.[0-9]+)?$/.test(seconds)) throw new Error('seconds must be a number, not "' + seconds + '"');
      args.push('--seconds', seconds);
    }
    return args;
  }

  // Real progress over both downloads: the WebAssembly module (read here) and the asset package (reported by
  // the loader). Sizes come from the server; a guess stands in until a size is known.
  const parts = { wasm: { loaded: 0, total: 4e6 }, data: { loaded: 0, total: 1e6 } };
  function showProgress() {
    const loaded = parts.wasm.loaded + parts.data.loaded;
    const total = parts.wasm.total + parts.data.total;
    const fraction = Math.min(1, loaded / total);
    progress.style.width = (100 * fraction).toFixed(1) + '%';
    status.textContent = 'Loading… ' + (loaded / 1048576).toFixed(1) + ' of ' + (total / 1048576).toFixed(1) + ' MB';
  }

  async function fetchWithProgress(url, part) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    const length = Number(response.headers.get('Content-Length'));
    if (length > 0) part.total = length;
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      part.loaded += value.length;
      showProgress();
    }
    part.total = part.loaded;
    showProgress();
    return new Blob(chunks).arrayBuffer();
  }

  // IndexedDB is written after every save; writes that are asked for while one runs are made once after it.
  let writing = 0;
  let writeAgain = false;
  let writtenBefore = 0;  // every file last changed before this time (ms) is in IndexedDB
  function writeStorage() {
    const begun = Date.now();
    writing++;
    Module.FS.syncfs(false, function (error) {
      writing--;
      if (error) console.error('Menagerie could not keep its data in the browser storage:', error);
      else {
        writtenBefore = Math.max(writtenBefore, begun);
        if (journalTime > 0 && begun >= journalTime) dropJournal();
      }
      if (writeAgain && writing === 0) {
        writeAgain = false;
        writeStorage();
      }
    });
  }
  function persist() {
    if (!window.Module || !Module.FS) return;
    if (writing > 0) {
      writeAgain = true;
      return;
    }
    writeStorage();
  }

  // The files changed since the last finished write, put into IndexedDB within this task: a full write
  // first reads what IndexedDB holds, and a page being left may be gone before it gets that far, while a
  // transaction begun now is completed.
  function writeChangedFilesNow() {
    const IDBFS = Module.IDBFS || Module.FS.filesystems.IDBFS;
    const db = IDBFS.dbs['/data'];
    IDBFS.getLocalSet({ mountpoint: '/data' }, function (error, local) {
      if (error) return;
      const changed = Object.keys(local.entries).filter(function (path) {
        return local.entries[path].timestamp.getTime() >= writtenBefore;
      });
      if (changed.length === 0) return;
      writeJournal(changed);
      if (!db) return;
      const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      // Folders before the files in them, as IndexedDB's copy is read back in this order.
      changed.sort().forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (failed, entry) {
          if (!failed) IDBFS.storeRemoteEntry(store, path, entry, function () {});
        });
      });
      // Committed as soon as the writes are in, not when this task's script is done.
      if (transaction.commit) transaction.commit();
    });
  }

  // IndexedDB may still be writing when a page being left is taken away, and a reload would then start
  // from the save before. The changed saves therefore also go to localStorage, which writes at once; the
  // next start takes from there any file newer than IndexedDB's, and a finished write drops the copy.
  const kJournalKey = 'menagerie-unwritten-files';
  const kJournalFileLimit = 1 << 20;
  let journalTime = 0;
  function writeJournal(paths) {
    const files = {};
    let newest = 0;
    paths.forEach(function (path) {
      if (!/\.json$/.test(path)) return;
      const stat = Module.FS.stat(path);
      if (!Module.FS.isFile(stat.mode) || stat.size > kJournalFileLimit) return;
      files[path] = { text: Module.FS.readFile(path, { encoding: 'utf8' }), time: stat.mtime.getTime() };
      newest = Math.max(newest, files[path].time);
    });
    if (newest === 0) return;
    try {
      localStorage.setItem(kJournalKey, JSON.stringify(files));
      journalTime = Date.now();
    } catch (error) {
      console.warn('Menagerie could not keep a quick copy of its save in the browser:', error);
    }
  }
  function dropJournal() {
    journalTime = 0;
    try {
      localStorage.removeItem(kJournalKey);
    } catch (error) { /* storage turned off: there is no copy to drop */ }
  }
  function restoreJournal() {
    let files;
    try {
      files = JSON.parse(localStorage.getItem(kJournalKey) || '{}');
    } catch (error) {
      console.warn('Menagerie ignores an unreadable quick copy of its save:', error);
      return;
    }
    if (Object.keys(files).length > 0) journalTime = Date.now();  // the first finished write drops it
    Object.keys(files).forEach(function (path) {
      const file = files[path];
      if (!path.startsWith('/data/') || typeof file.text !== 'string' || !(file.time > 0)) return;
      const kept = Module.FS.analyzePath(path);
      if (kept.exists && kept.object && kept.object.timestamp >= file.time) return;
      Module.FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      Module.FS.writeFile(path, file.text);
      Module.FS.utime(path, file.time, file.time);
    });
  }

  let started = false;
  // A phone closes a hidden page without warning: whatever is marked is saved and kept now. A full write
  // follows for what this one leaves out (files removed); it cannot wait for one under way.
  function saveAndPersist() {
    if (!started) return;
    Module._menagerie_save_now();
    writeChangedFilesNow();
    writeAgain = false;
    writeStorage();
  }

  function start(args) {
    window.Module = {
      canvas: canvas,
      arguments: args,
      print: function (line) { console.log(line); },
      printErr: function (line) { console.warn(line); },
      setStatus: function (text) {
        const match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
        if (!match) return;
        parts.data.loaded = Number(match[1]);
        parts.data.total = Number(match[2]);
        showProgress();
      },
      instantiateWasm: function (imports, done) {
        fetchWithProgress('menagerie.wasm', parts.wasm)
          .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
          .then(function (result) { done(result.instance, result.module); })
          .catch(function (error) { showMessage('Menagerie could not be loaded: ' + error.message); });
        return {};
      },
      preRun: [function () {
        const IDBFS = Module.IDBFS || Module.FS.filesystems.IDBFS;
        Module.FS.mkdir('/data');
        Module.FS.mount(IDBFS, {}, '/data');
        Module.addRunDependency('saved-data');
        Module.FS.syncfs(true, function (error) {
          if (error) console.warn('Menagerie starts without its saved data; the browser storage failed:', error);
          restoreJournal();
          Module.removeRunDependency('saved-data');
        });
      }],
      menageriePersist: persist,
      menagerieStarted: function () {
        started = true;
        requestAnimationFrame(function () {
          loading.hidden = true;
          window.menagerieFirstFrameMs = performance.now();
        });
      },
      menagerieFailed: function (text) { showMessage('Menagerie could not start: ' + text); },
      onAbort: function (what) { showMessage('Menagerie stopped: ' + what); },
    };
    // The test hook and the page's own look into the running game.
    window.menagerieState = function () {
      return started ? JSON.parse(Module.UTF8ToString(Module._menagerie_state())) : null;
    };
    window.menagerieScreenPoint = function (x, y, z) {
      return JSON.parse(Module.ccall('menagerie_screen_point', 'string', ['number', 'number', 'number'], [x, y, z]));
    };
    const script = document.createElement('script');
    script.src = 'menagerie.js';
    script.onerror = function () { showMessage('Menagerie could not be loaded: menagerie.js is missing.'); };
    document.body.appendChild(script);
  }

  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  canvas.addEventListener('webglcontextlost', function () {
    showMessage('The browser took the graphics away from Menagerie. Reload the page to go on; your progress is saved.');
  });
  document.addEventListener('touchmove', function (event) { event.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (event) { event.preventDefault(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') saveAndPersist();
  });
  // Leaving for another address starts here, while the page still runs for the time the next one takes
  // to come: the write to IndexedDB has time to finish, which it may not have once the page is hidden.
  window.addEventListener('beforeunload', saveAndPersist);
  window.addEventListener('pagehide', saveAndPersist);

  if (!hasWebGL2()) {
    showMessage('Menagerie needs WebGL 2, which this browser does not offer or has turned off. ' +
                'Try a current Chrome, Firefox, Safari or Edge, with hardware acceleration on.');
    return;
  }
  let args;
  try {
    args = argumentsFromAddress();
  } catch (error) {
    showMessage('The address has a bad option: ' + error.message + '.');
    return;
  }
  showProgress();
  // One tab plays at a time, so a second one cannot write over the first one's save.
  if (navigator.locks) {
    navigator.locks.request('menagerie-game', { ifAvailable: true }, function (lock) {
      if (!lock) {
        showMessage('Menagerie is open in another tab');
        return undefined;
      }
      start(args);
      return new Promise(function () {});  // held for the life of the page
    });
  } else {
    // Web Locks need a secure origin (https or localhost); a phone on plain http over the local network
    // goes without the check.
    console.warn('Menagerie cannot tell whether it is open in another tab (no Web Locks on this origin).');
    start(args);
  }
})();
