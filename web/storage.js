// The game's saved files in the browser: the files of the data folder, one IndexedDB record
// each, read in before the game starts and written again after each committed transaction.
// Not Emscripten's IDBFS: when the browser aborts one of its writes (a full quota), it never
// calls back, and the page would go on as if progress were kept.
Module.baizeStorage = (function () {
  var STORE = "files";
  var db = null, folder = "";

  var storage = {
    kept: false,
    lost: false, // storage failed after it opened; the game has not been told yet
    pending: 0,  // writes under way (the page's test waits for none)

    // Copies the stored files into `dir`, then done(kept); kept is false when the browser
    // refuses storage (a private window, a blocked site): the folder is then in memory only.
    open: function (dir, done) {
      folder = dir;
      FS.mkdirTree(dir);
      var finish = function (kept) {
        storage.kept = kept;
        if (!kept) db = null;
        done(kept);
      };
      var request;
      try {
        request = indexedDB.open("baize", 1);
      } catch (e) {
        return finish(false);
      }
      request.onupgradeneeded = function () {
        request.result.createObjectStore(STORE);
      };
      request.onerror = function (event) {
        event.preventDefault();
        finish(false);
      };
      request.onsuccess = function () {
        db = request.result;
        var files = {}, t, cursor;
        try {
          t = db.transaction(STORE, "readonly");
          cursor = t.objectStore(STORE).openCursor();
        } catch (e) {
          return finish(false);
        }
        cursor.onsuccess = function () {
          if (!cursor.result) return;
          files[cursor.result.key] = cursor.result.value;
          cursor.result.continue();
        };
        t.oncomplete = function () {
          Object.keys(files).forEach(function (name) {
            FS.writeFile(folder + "/" + name, files[name]);
          });
          finish(true);
        };
        t.onabort = function () {
          finish(false);
        };
      };
    },

    // Writes the whole folder in one transaction (the store is a few kilobytes), so that
    // what IndexedDB holds is always one moment of it.
    save: function () {
      if (!storage.kept) return;
      storage.pending++;
      var failed = function () {
        storage.pending--;
        if (!storage.kept) return;
        storage.kept = false;
        storage.lost = true;
      };
      var t = null;
      try {
        t = db.transaction(STORE, "readwrite");
        var store = t.objectStore(STORE);
        store.clear();
        FS.readdir(folder).forEach(function (name) {
          var path = folder + "/" + name;
          if (FS.isFile(FS.stat(path).mode)) store.put(FS.readFile(path), name);
        });
      } catch (e) {
        // Half a copy must not be committed in place of the whole one before it.
        if (t) t.abort();
        return failed();
      }
      t.oncomplete = function () {
        storage.pending--;
      };
      // A full quota aborts the transaction, as does any request's error.
      t.onabort = failed;
    },
  };
  return storage;
})();
