// The browser's half of engine/platform (linked with --js-library): whether the browser is online,
// and writing the preference folder back to IndexedDB after the game wrote to it.
//
// Writes are batched: the first one schedules a write-back on the next animation frame, so a
// frame with many writes costs one. A page that is hidden or closed writes back at once, since
// it may never get another frame.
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

    // True when everything written has reached IndexedDB.
    idle: function() {
      return !SalonStorage.dirty && !SalonStorage.busy && !SalonStorage.scheduled;
    },

    flush: function() {
      if (!SalonStorage.dirty || SalonStorage.busy) return;
      SalonStorage.dirty = false;
      SalonStorage.busy = true;
      var ended = false;
      var timer = 0;
      var end = function(error) {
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
        if (SalonStorage.dirty) {
          if (document.hidden) SalonStorage.flush(); else SalonStorage.schedule();
        }
      };
      timer = setTimeout(function() { end(new Error('no answer in 10 s')); }, 10000);
      // The database is open once the folder was read at start; its abort event is every
      // aborted write's.
      for (var name in IDBFS.dbs) {
        IDBFS.dbs[name].onabort = function(event) { end(event.target.error || 'aborted'); };
      }
      FS.syncfs(false, end);
    },

    schedule: function() {
      if (SalonStorage.scheduled) return;
      SalonStorage.scheduled = true;
      requestAnimationFrame(function() {
        SalonStorage.scheduled = false;
        SalonStorage.flush();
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
    if (SalonStorage.off) return;
    SalonStorage.listen();
    SalonStorage.dirty = true;
    if (document.hidden) SalonStorage.flush(); else SalonStorage.schedule();
  },

  salon_network_online: function() {
    return navigator.onLine ? 1 : 0;
  },
});
