// The page's side of the browser build, run before the game's module starts
// (emcc --pre-js): one tab per store, the player's store read from IndexedDB,
// the script of ?script=URL, sound held until the first touch and stopped
// while the tab is hidden, and what the game reports back (files of scripted
// runs, its first frame, its stop).
//
// Query parameters: script=URL plays that script file as --script does;
// seed, fixed-dt, frames and safe-top pass the flags of the same names. A
// scripted run keeps its store in a database of its own ("reelhaven-scripted"),
// so a link with a script never plays on the player's progress.
(function () {
  "use strict";
  const params = new URLSearchParams(location.search);
  const scriptUrl = params.get("script");
  const storeName = scriptUrl ? "reelhaven-scripted" : "reelhaven";
  const message = document.getElementById("message");
  const output = document.getElementById("script-output");

  function say(text) {
    if (!message) return;
    message.textContent = text;
    message.hidden = !text;
  }

  const args = ["--assets", "/assets"];
  if (scriptUrl) args.push("--script", "/run/script.txt");
  // (No destructuring in loops here: Emscripten 3.1.6's JS optimiser drops it.)
  for (const name of ["seed", "fixed-dt", "frames", "safe-top"]) {
    if (params.has(name)) args.push("--" + name, params.get(name));
  }
  Module.arguments = args;
  Module.canvas = document.getElementById("canvas");
  Module.canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  Module.onAbort = (what) => say("Reelhaven stopped unexpectedly (" + what + "). Reload the page to play on.");

  // One game per store: a second tab waits briefly (a reload's old page may
  // still be letting go), then is refused, as a second desktop game is.
  function lockTab() {
    if (!navigator.locks) {
      console.warn("Reelhaven: this browser cannot tell whether another tab plays; not checked");
      return Promise.resolve(true);
    }
    return new Promise((resolve) => {
      const controller = new AbortController();
      const timer = setTimeout(() => controller.abort(), 2000);
      navigator.locks.request(storeName, { signal: controller.signal }, () => {
        clearTimeout(timer);
        resolve(true);
        return new Promise(() => {});  // held while the page lives
      }).catch(() => resolve(false));
    });
  }

  function openDatabase() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(storeName, 1);
      } catch (e) {
        console.error("Reelhaven: no IndexedDB in this browser: " + e);
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains("prefs")) db.createObjectStore("prefs");
        if (!db.objectStoreNames.contains("unreadable")) db.createObjectStore("unreadable");
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => {
        console.error('Reelhaven: cannot open the IndexedDB database "' + storeName + '": ' + request.error);
        resolve(null);
      };
    });
  }

  function utcStamp() {
    return new Date().toISOString().replace(/[-:]/g, "").replace(/\.\d+Z$/, "Z");
  }

  // Reads every value; one that is not a (kind, bytes) record of this build
  // is moved to the "unreadable" table under KEY.unreadable-STAMP, never
  // dropped.
  function readAll(db) {
    return new Promise((resolve) => {
      const entries = [], unreadable = [];
      const tx = db.transaction(["prefs", "unreadable"], "readwrite", { durability: "strict" });
      const prefs = tx.objectStore("prefs");
      const keys = prefs.getAllKeys();
      const values = prefs.getAll();
      values.onsuccess = () => {
        const stamp = utcStamp();
        values.result.forEach((value, i) => {
          const key = keys.result[i];
          const readable = typeof key === "string" && value !== null && typeof value === "object" &&
                           Number.isInteger(value.kind) && value.kind >= 0 && value.kind <= 3 &&
                           value.bytes instanceof Uint8Array;
          if (readable) {
            entries.push({ key: key, kind: value.kind, bytes: value.bytes });
          } else {
            tx.objectStore("unreadable").put(value, String(key) + ".unreadable-" + stamp);
            prefs.delete(key);
            unreadable.push(String(key));
          }
        });
      };
      tx.oncomplete = () => resolve({ entries: entries, unreadable: unreadable });
      tx.onabort = () => {
        console.error("Reelhaven: cannot read the store: " + tx.error);
        resolve(null);
      };
    });
  }

  // Writes of one frame go into one transaction, committed when the frame's
  // code has run; `pending` counts transactions not yet committed, and the
  // frame loop waits for 0 before the next frame.
  function makeStore(db, read) {
    const store = {
      db: db, name: storeName, entries: read.entries, unreadable: read.unreadable, pending: 0, failed: false, tx: null,
      current() {
        if (this.tx) return this.tx;
        const tx = db.transaction("prefs", "readwrite", { durability: "strict" });
        this.pending++;
        tx.oncomplete = () => { this.pending--; this.failed = false; };
        tx.onabort = () => {
          this.pending--;
          this.failed = true;
          console.error("Reelhaven: a save did not reach IndexedDB: " + (tx.error || "aborted"));
        };
        this.tx = tx;
        queueMicrotask(() => { if (this.tx === tx) this.tx = null; });
        return tx;
      },
      write(change) {
        try {
          change(this.current().objectStore("prefs"));
        } catch (e) {
          this.failed = true;
          console.error("Reelhaven: cannot save to IndexedDB: " + e);
        }
      },
      put(key, kind, bytes) { this.write((prefs) => prefs.put({ kind: kind, bytes: bytes }, key)); },
      remove(key) { this.write((prefs) => prefs.delete(key)); },
    };
    db.onversionchange = () => db.close();
    db.onclose = () => {
      store.failed = true;
      console.error("Reelhaven: the browser closed the store");
    };
    return store;
  }

  async function prepare() {
    if (!(await lockTab())) {
      console.error("Reelhaven is already running in another tab of this site");
      say("Reelhaven is already open in another tab. Close it, then reload this page to play here.");
      return false;
    }
    const db = await openDatabase();
    const read = db ? await readAll(db) : null;
    Module.reelhavenStore = db && read ? makeStore(db, read) : { db: null, pending: 0, failed: false };
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    if (scriptUrl) {
      try {
        const response = await fetch(scriptUrl, { cache: "no-store" });
        if (!response.ok) throw new Error("HTTP " + response.status);
        FS.mkdirTree("/run");
        FS.writeFile("/run/script.txt", await response.text());
      } catch (e) {
        // The game then reports the missing file and stops, as --script does.
        console.error("Reelhaven: cannot fetch the script " + scriptUrl + ": " + e);
      }
    }
    return true;
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    addRunDependency("reelhaven-page");
    prepare().then((go) => { if (go) removeRunDependency("reelhaven-page"); });
  });

  // Browsers hold sound until the player touches the page; the tab hidden
  // stops it as a lost focus does on the desktop.
  let touched = false;
  const audio = () => Module.SDL2 && Module.SDL2.audioContext;
  const onTouch = () => {
    touched = true;
    const context = audio();
    if (context && context.state === "suspended" && !document.hidden) context.resume();
  };
  for (const type of ["pointerdown", "pointerup", "touchend", "keydown"]) {
    addEventListener(type, onTouch, { capture: true, passive: true });
  }
  document.addEventListener("visibilitychange", () => {
    const context = audio();
    if (!context) return;
    if (document.hidden) context.suspend();
    else if (touched) context.resume();
  });

  function element(tag, id) {
    let node = document.getElementById(id);
    if (!node) {
      node = document.createElement(tag);
      node.id = id;
      output.appendChild(node);
    }
    return node;
  }

  Module.reelhavenPage = {
    showFile(path, screenshot) {
      const bytes = FS.readFile(path);
      if (screenshot) {
        const img = element("img", "shot-" + path);
        if (img.src) URL.revokeObjectURL(img.src);
        img.src = URL.createObjectURL(new Blob([bytes], { type: "image/png" }));
      } else {
        element("pre", "dump-" + path).textContent = new TextDecoder().decode(bytes);
      }
    },
    firstFrame() {
      say("");
      self.reelhavenFirstFrameMs = performance.now();
      console.log("Reelhaven: first frame " + Math.round(self.reelhavenFirstFrameMs) + " ms after the page began to load");
    },
    // The game's own time of each frame, kept while frameTimes is an array.
    frameTimes: null,
    frameTime(ms) {
      if (this.frameTimes) this.frameTimes.push(ms);
    },
    stopped(code) {
      document.body.dataset.exitCode = String(code);
      if (code !== 0 && !scriptUrl) say("Reelhaven could not start (see the browser's console).");
    },
  };
})();
