// The page's side of starting the game, run ahead of emscripten's runtime (--pre-js): the command
// line from the address, the preference folder on IndexedDB, the download progress, the game's
// log in the browser console and the play-again button.
//
// One address parameter, for tests: script=e2e/way_in.json plays that input script (a path on
// the same site, letters, digits, '_', '-' and '/' only) as the native runner does: a fixed frame
// time, a fresh preference folder, a 540 x 960 canvas, screenshots kept in /shots. Two more, for
// measuring: start=N opens build index N first, rest-after=S rests a screen after S seconds
// (whole numbers; the runner's --start and --rest-after).
//
// A screen at rest steps on a timer and asks for no animation frames (app/frame_loop.h); any
// input wakes it at once.

var salon = (window.salon = {
  scene: '',           // the active scene's name
  sceneMs: {},         // when each scene was first shown (ms since the page started loading)
  firstFrameMs: null,  // when the first frame was drawn
  frames: 0,           // frames stepped so far, their step time in total and at most
  stepTotalMs: 0,
  stepMaxMs: 0,
  status: null,        // the exit status once the game is over
  // True when every preference and spool write has reached IndexedDB.
  storageIdle: function() {
    return !Module['salonStorage'] || Module['salonStorage'].idle();
  },
  // The files of a folder of the game's file system, base64 by name (the test's screenshots).
  files: function(dir) {
    var out = {};
    if (!FS.analyzePath(dir).exists) return out;
    FS.readdir(dir).forEach(function(name) {
      if (name === '.' || name === '..') return;
      var bytes = FS.readFile(dir + '/' + name);
      var text = '';
      for (var i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      out[name] = btoa(text);
    });
    return out;
  },
});

(function() {
  var script = new URLSearchParams(location.search).get('script');
  if (script !== null && !/^[\w-]+(\/[\w-]+)*\.json$/.test(script)) {
    console.error('script: refused "' + script + '": not a path on this site');
    script = '';
  }
  var canvas = document.getElementById('canvas');
  canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
  document.getElementById('again').addEventListener('click', function() { location.reload(); });
  if (script !== null) document.body.classList.add('scripted');

  Module['canvas'] = canvas;
  Module['arguments'] = ['--prefs-dir', '/prefs'];
  var params = new URLSearchParams(location.search);
  [['start', '--start'], ['rest-after', '--rest-after']].forEach(function(p) {
    var value = params.get(p[0]);
    if (value === null) return;
    if (/^\d{1,5}$/.test(value)) Module['arguments'].push(p[1], value);
    else console.error(p[0] + ': refused "' + value + '": not a whole number');
  });
  // Before SDL sees the event, so that the frame it wakes handles it.
  ['pointerdown', 'pointermove', 'pointerup', 'touchstart', 'touchmove', 'touchend', 'keydown',
   'keyup', 'wheel'].forEach(function(type) {
    window.addEventListener(type, function() {
      if (Module['_salon_page_wake']) Module['_salon_page_wake']();
    }, {capture: true, passive: true});
  });
  if (script !== null)
    Module['arguments'].push('--script', '/script.json', '--fixed-time', '--screenshot-dir', '/shots');

  // SDL writes "PRIORITY: text" lines to stderr; the console gets them at their own level.
  Module['print'] = function(text) { console.log(text); };
  Module['printErr'] = function(text) {
    if (/^(ERROR|CRITICAL): /.test(text)) console.error(text);
    else if (/^WARN: /.test(text)) console.warn(text);
    else console.log(text);
  };

  var fill = document.getElementById('progress-fill');
  Module['setStatus'] = function(text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (m && Number(m[2]) > 0) fill.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
  };
  Module['onAbort'] = function() { document.body.classList.add('failed'); };

  // The data package's loader has queued itself here already.
  (Module['preRun'] = Module['preRun'] || []).push(function() {
    FS.mkdir('/prefs');
    if (script === null) {
      // The player's preferences live in IndexedDB; read them before main starts.
      FS.mount(IDBFS, {}, '/prefs');
      addRunDependency('salon-prefs');
      FS.syncfs(true, function(error) {
        if (error) console.error('storage: the saved preferences could not be read: ' + error);
        removeRunDependency('salon-prefs');
      });
      return;
    }
    if (!script) return;  // refused above: the runner reports the missing script
    addRunDependency('salon-script');
    fetch(script)
      .then(function(response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.text();
      })
      .then(function(text) { FS.writeFile('/script.json', text); })
      .catch(function(error) { console.error('script: cannot fetch ' + script + ': ' + error); })
      .finally(function() { removeRunDependency('salon-script'); });
  });
})();
