// The browser's half of engine/platform (linked with --js-library): whether the browser is online,
// writing the preference folder back to IndexedDB after the game wrote to it, PNG pictures
// encoded by the page and pictures offered as downloads.
//
// Writes are batched: the first one schedules a write-back on the next animation frame, so a
// frame with many writes costs one. A page that is hidden or closed writes back at once, since
// it may never get another frame. Whoever must know that a write reached IndexedDB (a picture)
// asks SalonStorage.afterWrite for a call once the next write-back is over.
//
// A write-back always ends: IndexedDB aborts a write that finds the storage full, which the file
// system's sync never answers, so an abort or 10 s without an answer ends it as failed. A failure
// is said once in the console; the game plays on and later writes try again. The page sets `off`
// when the browser gives no IndexedDB at all: then nothing is written back.

mergeInto(LibraryManager.library, {
  $SalonStorage__deps: ['$FS', '$IDBFS'],
  $SalonStorage__postset: 'Module["salonStorage"] = SalonStorage;',
  $SalonStorage: {
    dirty: false,
    busy: false,
    scheduled: false,
    listening: false,
    off: false,
    warned: false,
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
      var ended = false;
      var timer = 0;
      // `unanswered`: IndexedDB said nothing, so what the write-back wrote may yet be kept.
      var end = function(error, unanswered) {
        if (ended) return;
        ended = true;
        clearTimeout(timer);
        SalonStorage.busy = false;
        if (error && !SalonStorage.warned) {
          SalonStorage.warned = true;
          console.warn('storage: the preference folder could not be written back (' +
                       (error.name || error) + '); the game plays, but nothing new is kept');
        }
        if (error) SalonStorage.dirty = false;  // tried; the next write tries again
        var calls = SalonStorage.inFlight;
        SalonStorage.inFlight = [];
        calls.forEach(function(call) { call(error, !!unanswered); });
        if (SalonStorage.dirty) {
          if (document.hidden) SalonStorage.flush(); else SalonStorage.schedule();
        }
      };
      timer = setTimeout(function() { end(new Error('no answer in 10 s'), true); }, 10000);
      // The database is open once the folder was read at start; its abort event is every
      // aborted write's.
      for (var name in IDBFS.dbs) {
        IDBFS.dbs[name].onabort = function(event) { end(event.target.error || 'aborted'); };
      }
      FS.syncfs(false, function(error) { end(error); });
    },

    schedule: function() {
      if (SalonStorage.scheduled) return;
      SalonStorage.scheduled = true;
      requestAnimationFrame(function() {
        SalonStorage.scheduled = false;
        SalonStorage.flush();
      });
    },

    // Marks the folder written and calls `done(error, unanswered)` once that write is in
    // IndexedDB, or has failed to get there.
    afterWrite: function(done) {
      if (SalonStorage.off) {
        done('this browser gives the page no storage', true);
        return;
      }
      SalonStorage.waiting.push(done);
      SalonStorage.written();
    },

    written: function() {
      if (SalonStorage.off) return;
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
            fail((SalonStorage.off ? 'cannot keep ' + file + ' beyond this visit: '
                                   : 'cannot tell whether ' + file + ' is kept: ') + error);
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
