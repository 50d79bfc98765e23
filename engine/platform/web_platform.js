// The browser's half of engine/platform (linked with --js-library): whether the browser is online,
// and writing the preference folder back to IndexedDB after the game wrote to it.
//
// Writes are batched: the first one schedules a write-back on the next animation frame, so a
// frame with many writes costs one. A page that is hidden or closed writes back at once, since
// it may never get another frame.

mergeInto(LibraryManager.library, {
  $SalonStorage__deps: ['$FS'],
  $SalonStorage__postset: 'Module["salonStorage"] = SalonStorage;',
  $SalonStorage: {
    dirty: false,
    busy: false,
    scheduled: false,
    listening: false,

    // True when everything written has reached IndexedDB.
    idle: function() {
      return !SalonStorage.dirty && !SalonStorage.busy && !SalonStorage.scheduled;
    },

    flush: function() {
      if (!SalonStorage.dirty || SalonStorage.busy) return;
      SalonStorage.dirty = false;
      SalonStorage.busy = true;
      FS.syncfs(false, function(error) {
        SalonStorage.busy = false;
        if (error) console.error('storage: writing the preference folder back failed: ' + error);
        if (SalonStorage.dirty) {
          if (document.hidden) SalonStorage.flush(); else SalonStorage.schedule();
        }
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
    SalonStorage.listen();
    SalonStorage.dirty = true;
    if (document.hidden) SalonStorage.flush(); else SalonStorage.schedule();
  },

  salon_network_online: function() {
    return navigator.onLine ? 1 : 0;
  },
});
