// The browser's half of engine/platform (linked with --js-library): whether the browser is online,
// writing the preference folder back to IndexedDB after the game wrote to it, PNG pictures
// encoded by the page and pictures offered as downloads.
//
// Writes are batched: the first one schedules a write-back on the next animation frame, so a
// frame with many writes costs one. A page that is hidden or closed writes back at once, since
// it may never get another frame. Whoever must know that a write reached IndexedDB (a picture)
// asks SalonStorage.afterWrite for a call once the next write-back is over.

mergeInto(LibraryManager.library, {
  $SalonStorage__deps: ['$FS', '$IDBFS'],
  $SalonStorage__postset: 'Module["salonStorage"] = SalonStorage;',
  $SalonStorage: {
    dirty: false,
    busy: false,
    scheduled: false,
    listening: false,
    waiting: [],   // called after the next write-back that starts
    inFlight: [],  // called after the one that runs
    persistAsked: false,

    // True when everything written has reached IndexedDB.
    idle: function() {
      return !SalonStorage.dirty && !SalonStorage.busy && !SalonStorage.scheduled;
    },

    flush: function() {
      if (!SalonStorage.dirty || SalonStorage.busy) return;
      SalonStorage.dirty = false;
      SalonStorage.busy = true;
      SalonStorage.inFlight = SalonStorage.waiting;
      SalonStorage.waiting = [];
      var settled = false;
      var finish = function(error, unanswered) {
        if (settled) return;
        settled = true;
        SalonStorage.finishing = null;
        clearTimeout(watchdog);
        SalonStorage.busy = false;
        if (error) console.error('storage: writing the preference folder back failed: ' + error);
        var calls = SalonStorage.inFlight;
        SalonStorage.inFlight = [];
        calls.forEach(function(call) { call(error, unanswered); });
        if (SalonStorage.dirty) {
          if (document.hidden) SalonStorage.flush(); else SalonStorage.schedule();
        }
      };
      // Should IndexedDB still say nothing, a write-back that has not answered in 20 s counts as
      // failed, so that later ones are not held up behind it; what it wrote is left as it is.
      var watchdog = setTimeout(function() {
        finish('no answer from IndexedDB in 20 s', true);
      }, 20000);
      SalonStorage.finishing = finish;
      SalonStorage.hearAborts();
      FS.syncfs(false, function(error) { finish(error, false); });
    },

    // Emscripten's IDBFS does not hear a write-back's transaction abort, which is how IndexedDB
    // ends a write past the site's quota (QuotaExceededError): without this the write-back would
    // never end. The abort ends the write-back in flight with its error.
    finishing: null,
    hearAborts: function() {
      Object.keys(IDBFS.dbs || {}).forEach(function(name) {
        var db = IDBFS.dbs[name];
        if (db.salonHearsAborts) return;
        db.salonHearsAborts = true;
        var begin = db.transaction.bind(db);
        db.transaction = function() {
          var transaction = begin.apply(null, arguments);
          transaction.addEventListener('abort', function() {
            if (SalonStorage.finishing)
              SalonStorage.finishing(String(transaction.error || 'the write was aborted'), false);
          });
          return transaction;
        };
      });
    },

    schedule: function() {
      if (SalonStorage.scheduled) return;
      SalonStorage.scheduled = true;
      requestAnimationFrame(function() {
        SalonStorage.scheduled = false;
        SalonStorage.flush();
      });
    },

    // Marks the folder written and calls `done(error)` once that write is in IndexedDB.
    afterWrite: function(done) {
      SalonStorage.waiting.push(done);
      SalonStorage.written();
    },

    written: function() {
      SalonStorage.listen();
      SalonStorage.dirty = true;
      if (document.hidden) SalonStorage.flush(); else SalonStorage.schedule();
    },

    // Pictures are what a child would miss: the first one asks the browser, once, not to evict
    // the site's storage when space runs short.
    askToPersist: function() {
      if (SalonStorage.persistAsked || !navigator.storage || !navigator.storage.persist) return;
      SalonStorage.persistAsked = true;
      navigator.storage.persisted().then(function(kept) {
        if (!kept) return navigator.storage.persist();
        return kept;
      }).then(function(kept) {
        console.log('storage: kept from eviction: ' + kept);
      }).catch(function(error) {
        console.warn('storage: could not ask to keep the storage: ' + error);
      });
    },

    listen: function() {
      if (SalonStorage.listening) return;
      SalonStorage.listening = true;
      document.addEventListener('visibilitychange', function() {
        if (document.hidden) SalonStorage.flush();
      });
      window.addEventListener('pagehide', SalonStorage.flush);
    },
  },

  salon_storage_written__deps: ['$SalonStorage'],
  salon_storage_written: function() {
    SalonStorage.written();
  },

  // PNG pictures: the canvas encoder of the page works beside the game's frames; the file is
  // written to the game's file system (temporary name, then a rename) and counts as written once
  // IndexedDB holds it. One the site's storage has no room for is not written; a write IndexedDB
  // refuses all the same is undone, so that the folder never shows a picture the next visit would
  // not find, and later write-backs do not trip over it.
  $SalonPng__deps: ['$FS', '$SalonStorage'],
  $SalonPng: {
    jobs: {},
  },

  salon_png_write__deps: ['$SalonPng', '$SalonStorage'],
  salon_png_write: function(job, path, rgba, width, height) {
    var file = UTF8ToString(path);
    var entry = SalonPng.jobs[job] = {state: 0, why: ''};
    var fail = function(why) {
      entry.state = 2;
      entry.why = String(why);
    };
    SalonStorage.askToPersist();
    try {
      var pixels = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
      var canvas = new OffscreenCanvas(width, height);
      canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
      var bytes = null;
      canvas.convertToBlob({type: 'image/png'}).then(function(blob) {
        return blob.arrayBuffer();
      }).then(function(buffer) {
        bytes = new Uint8Array(buffer);
        return navigator.storage && navigator.storage.estimate ? navigator.storage.estimate() : null;
      }).then(function(estimate) {
        // A write that cannot fit is not tried: IndexedDB would abort it, and everything written
        // back with it.
        if (estimate && estimate.quota && estimate.usage + bytes.length > estimate.quota) {
          fail('cannot keep ' + file + ': the browser\'s storage for this page is full (' +
               estimate.usage + ' of ' + estimate.quota + ' bytes used)');
          return;
        }
        FS.writeFile(file + '.tmp', bytes);
        FS.rename(file + '.tmp', file);
        SalonStorage.afterWrite(function(error, unanswered) {
          if (!error) {
            entry.state = 1;
            return;
          }
          if (unanswered) {  // it may yet be kept: it stays, and later write-backs try again
            fail('cannot tell whether ' + file + ' is kept: ' + error);
            return;
          }
          try { FS.unlink(file); } catch (e) {}
          fail('cannot write ' + file + ': the browser refused to keep it (' + error + ')');
          SalonStorage.written();
        });
      }).catch(function(error) {
        fail('cannot encode or write ' + file + ': ' + error);
      });
    } catch (error) {
      fail('cannot encode ' + file + ': ' + error);
    }
  },

  salon_png_state__deps: ['$SalonPng'],
  salon_png_state: function(job) {
    var entry = SalonPng.jobs[job];
    return entry ? entry.state : 2;
  },

  // The job's error text (malloc'd, or null when there is none); the job is forgotten after it.
  salon_png_error__deps: ['$SalonPng', '$stringToNewUTF8'],
  salon_png_error: function(job) {
    var entry = SalonPng.jobs[job];
    delete SalonPng.jobs[job];
    return entry && entry.why ? stringToNewUTF8(entry.why) : 0;
  },

  // A picture of the game's file system offered as a download (a grown-up's copy).
  salon_download: function(path, name) {
    try {
      var bytes = FS.readFile(UTF8ToString(path));
      var url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
      var link = document.createElement('a');
      link.href = url;
      link.download = UTF8ToString(name);
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
      return 1;
    } catch (error) {
      console.error('download: ' + error);
      return 0;
    }
  },

  salon_network_online: function() {
    return navigator.onLine ? 1 : 0;
  },
});
