// The page's side of starting the game, run ahead of emscripten's runtime (--pre-js): the command
// line from the address, the preference folder on IndexedDB (or in memory when the browser keeps
// nothing), the download progress, the game's log in the browser console and the play-again
// button. app/web/boot.js ran before it: window.salonBoot.
//
// Address parameters, for tests: script=e2e/way_in.json plays that input script (a path on the
// same site, letters, digits, '_', '-' and '/' only) as the native runner does: a fixed frame
// time, a fresh preference folder, a 540 x 960 canvas, screenshots kept in /shots. With it, keep
// plays over the player's own preference folder in IndexedDB instead of a fresh one, so that a
// later page finds what the script left (a photo that must survive a reload). With or without
// it, for tests and measuring: start=N opens build index N first, rest-after=S rests a screen
// after S seconds (whole numbers; the runner's --start and --rest-after).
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
  var params = new URLSearchParams(location.search);
  var script = params.get('script');
  if (script !== null && !/^[\w-]+(\/[\w-]+)*\.json$/.test(script)) {
    console.error('script: refused "' + script + '": not a path on this site');
    script = '';
  }
  var keep = script !== null && params.has('keep');
  var canvas = document.getElementById('canvas');
  canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
  document.getElementById('again').addEventListener('click', function() { location.reload(); });
  if (script !== null) document.body.classList.add('scripted');

  Module['canvas'] = canvas;
  Module['arguments'] = ['--prefs-dir', '/prefs'];
  // The scene the game opens first, whose files must be in before main starts (app/web/bundles.js).
  var start = params.get('start');
  Module['salonFirstScene'] = start !== null && /^\d{1,5}$/.test(start) ? Number(start) : 0;
  [['start', '--start'], ['rest-after', '--rest-after']].forEach(function(p) {
    var value = params.get(p[0]);
    if (value === null) return;
    if (/^\d{1,5}$/.test(value)) Module['arguments'].push(p[1], value);
    else console.error(p[0] + ': refused "' + value + '": not a whole number');
  });
  // Before SDL sees the event, so that the frame it wakes handles it. Only once the game runs:
  // before, or when its runtime never came, the export is there but leads nowhere.
  ['pointerdown', 'pointermove', 'pointerup', 'touchstart', 'touchmove', 'touchend', 'keydown',
   'keyup', 'wheel'].forEach(function(type) {
    window.addEventListener(type, function() {
      if (Module['calledRun']) Module['_salon_page_wake']();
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

  var boot = window.salonBoot;
  var fill = document.getElementById('progress-fill');
  // The bar shows the data package and the runtime together.
  var bytes = { data: [0, 0], wasm: [0, 0] };
  function show(part, loaded, total) {
    bytes[part] = [loaded, total];
    boot.progress();
    var all = bytes.data[1] + bytes.wasm[1];
    if (all > 0) fill.style.width = (100 * (bytes.data[0] + bytes.wasm[0]) / all) + '%';
  }
  Module['setStatus'] = function(text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (m && Number(m[2]) > 0) show('data', Number(m[1]), Number(m[2]));
  };
  Module['monitorRunDependencies'] = function() { boot.progress(); };
  Module['onAbort'] = function(what) { boot.fail('stopped', 'the game stopped: ' + what); };

  // The runtime, fetched here so that its bytes count as progress and a failed fetch is a
  // failure (the runtime's own fetch leaves a network error unanswered); compiled as it arrives.
  Module['instantiateWasm'] = function(imports, receive) {
    var url = Module['locateFile']('index.wasm');
    fetch(url, { credentials: 'same-origin' })
      .then(function(response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        var total = Number(response.headers.get('Content-Length')) || 0;
        var loaded = 0;
        var reader = response.body.getReader();
        var counted = new ReadableStream({
          pull: function(controller) {
            return reader.read().then(function(part) {
              if (part.done) return controller.close();
              loaded += part.value.length;
              show('wasm', loaded, Math.max(total, loaded));
              controller.enqueue(part.value);
            });
          },
        });
        return WebAssembly.instantiateStreaming(
            new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), imports);
      })
      .then(function(result) { receive(result.instance, result.module); })
      .catch(function(error) {
        boot.fail('download', 'the game could not be downloaded (' + url + '): ' + error);
      });
    return {};
  };

  // Whether IndexedDB can be used: missing, or refused (storage blocked for this site), the game
  // plays on with a folder in memory and says once that nothing will be kept.
  function storageUsable(then) {
    var refused = function(why) {
      console.warn('storage: ' + why + '; the game plays, but nothing will be kept');
      then(false);
    };
    var request;
    try {
      if (!window.indexedDB) return refused('this browser has no IndexedDB');
      request = indexedDB.open('/prefs');  // the database IDBFS opens for /prefs
    } catch (error) {
      return refused('IndexedDB is blocked (' + error.name + ')');
    }
    request.onsuccess = function() { request.result.close(); then(true); };
    request.onerror = function(event) {
      event.preventDefault();
      refused('IndexedDB is blocked (' + (request.error && request.error.name) + ')');
    };
    request.onblocked = function() { then(true); };
  }

  // The data package's loader has queued itself here already.
  (Module['preRun'] = Module['preRun'] || []).push(function() {
    FS.mkdir('/prefs');
    // The first scene's files before main (every scene's for a test script).
    addRunDependency('salon-bundles');
    var bundles = Module['salonBundles'];
    var first = bundles.needs(Module['salonFirstScene']);
    (script !== null ? bundles.fetchAll() : Promise.all(first.map(bundles.fetch)))
      .then(function() { removeRunDependency('salon-bundles'); }, function(error) {
        boot.fail('download', 'the game could not be downloaded: ' + error);
      });

    if (script === null || keep) {
      // The player's preferences and photos live in IndexedDB; read them before main starts.
      addRunDependency('salon-prefs');
      storageUsable(function(usable) {
        if (!usable) {
          Module['salonStorage'].off = true;
          removeRunDependency('salon-prefs');
          return;
        }
        FS.mount(IDBFS, {}, '/prefs');
        FS.syncfs(true, function(error) {
          // What cannot be read must not be written over: this launch keeps nothing.
          if (error) {
            console.warn('storage: the saved preferences could not be read (' + (error.name || error) +
                         '); the game plays, but nothing will be kept');
            Module['salonStorage'].off = true;
          }
          removeRunDependency('salon-prefs');
        });
      });
    }
    if (!script) return;  // none, or refused above: the runner reports the missing script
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
