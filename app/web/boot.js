// The page's own start, inlined into index.html ahead of everything else (scripts/make_site.py
// fills in the file names): it names the content-hashed files, loads the runtime, and makes sure that a
// download that fails or stalls ends on a picture and a retry button, never on a frozen bar.
//
// salonBoot.progress() is called for every sign of life of a download; while something is
// awaited (the start, or a package the game asked for later) 20 s without one is a failure.
// salonBoot.fail(kind, why) shows the picture of that kind ('download' or 'stopped') and logs
// why; the retry button calls salonBoot.retry, which reloads the page unless a later download
// set a retry of its own (fetching just that again, the game kept).

var salonBoot = (window.salonBoot = (function() {
  var files = {{files}};
  var scenes = {{scenes}};  // build index -> the bundles its scene needs
  var kStallMs = 20000;
  var params = new URLSearchParams(location.search);
  var body = document.body;
  var awaited = 1;  // the start itself
  var lastProgress = performance.now();
  var failed = false;
  var running = false;  // the game has drawn a frame
  var boot = {
    files: files,
    scenes: scenes,
    version: '{{version}}',
    scripted: params.has('script'),
    failure: null,  // the kind shown, for the browser test
    retry: function() { location.reload(); },
    progress: function() { lastProgress = performance.now(); },
    // Something the page waits for (+1) or no longer waits for (-1).
    waiting: function(delta) {
      if (awaited === 0 && delta > 0) lastProgress = performance.now();
      awaited = Math.max(0, awaited + delta);
    },
    fail: function(kind, why) {
      console.error('page: ' + why);
      if (failed) return;
      failed = true;
      boot.failure = kind;
      body.dataset.failure = kind;
      body.classList.add('failed');
      var retry = document.getElementById('retry');
      if (retry) retry.focus();
    },
    // The game drew its first frame: the start is no longer awaited, and the rest of the game
    // comes in the background.
    started: function() {
      running = true;
      boot.waiting(-1);
      if (window.Module && Module['salonBundles']) Module['salonBundles'].background();
    },
    // Every file has arrived: on a first visit the site is kept for offline play from now on
    // (its files come from the browser's cache; not in test runs, which start afresh).
    complete: function() {
      if (!boot.scripted && 'serviceWorker' in navigator && !navigator.serviceWorker.controller) {
        navigator.serviceWorker.register('sw.js').catch(function(error) {
          console.warn('page: offline play is not available: ' + error);
        });
      }
    },
  };

  // A launch of the kept site asks at once whether there is a newer build (registering again
  // would not): it installs in the background while this one plays, and serves the next launch.
  if (!boot.scripted && 'serviceWorker' in navigator && navigator.serviceWorker.controller) {
    navigator.serviceWorker.getRegistration()
      .then(function(registration) { return registration && registration.update(); })
      .catch(function(error) { console.warn('page: no newer build could be looked for: ' + error); });
  }

  document.getElementById('retry').addEventListener('click', function() {
    failed = false;
    boot.failure = null;
    delete body.dataset.failure;
    body.classList.remove('failed');
    lastProgress = performance.now();
    boot.retry();
  });
  setInterval(function() {
    if (!failed && awaited > 0 && performance.now() - lastProgress > kStallMs)
      boot.fail('download', 'the download stalled: nothing arrived for ' + kStallMs / 1000 + ' s');
  }, 1000);
  // Until the game runs, an uncaught error is a start that cannot finish (the data package's
  // loader reports a failed download that way).
  window.addEventListener('error', function(event) {
    if (!running) boot.fail('download', 'the start failed: ' + (event.message || event.type));
  });

  // The device pixel ratio the canvas is drawn at is capped: past 2, a phone's fill costs more
  // than the eye sees. Without WebGL the game draws in software into a canvas of CSS pixels, so
  // the ratio is 1 there. SDL reads window.devicePixelRatio.
  var cap = Number(params.get('dpr-cap')) || 2;
  var probe = document.createElement('canvas');
  var gl = probe.getContext('webgl') || probe.getContext('experimental-webgl');
  if (!gl) cap = 1;
  else if (gl.getExtension('WEBGL_lose_context')) gl.getExtension('WEBGL_lose_context').loseContext();
  boot.software = !gl;
  var ratio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  if (ratio && ratio.get && ratio.configurable) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function() { return Math.min(ratio.get.call(window), cap); },
    });
  }

  window.Module = {
    locateFile: function(name) { return files[name] || name; },
  };
  var script = document.createElement('script');
  script.src = files['index.js'];
  script.async = true;
  script.onload = boot.progress;
  script.onerror = function() { boot.fail('download', 'the game could not be downloaded'); };
  document.body.appendChild(script);
  return boot;
})());
