// The game's files, fetched as each scene needs them (run ahead of emscripten's runtime as a
// --pre-js, after pre.js). scripts/make_bundles.py packs them into bundles; salonBoot.scenes
// says which bundles each build index needs. A bundle's pictures come as SVG and are drawn here
// by the browser into PNG files of the size the game expects, where the game reads them.
//
// The first scene's bundles (build index 0, or the page's start=N) are ready before main starts
// (all of them for a test script, whose timeline must not wait); every other scene's load waits
// in the game until Bundles.ready says yes (salon_page_scene_ready, app/web/page.js). After the
// first frame the rest are fetched one after another in the background, so a scene is usually
// ready before it is asked for.

var Bundles = (Module['salonBundles'] = (function() {
  var boot = window.salonBoot;
  var state = {};  // bundle name -> { promise, done, failed }
  var queue = [];  // build indices whose bundles are fetched in the background, in order

  function readAll(response, name) {
    var reader = response.body.getReader();
    var parts = [];
    var length = 0;
    function next() {
      return reader.read().then(function(part) {
        if (part.done) {
          var all = new Uint8Array(length);
          var at = 0;
          parts.forEach(function(p) { all.set(p, at); at += p.length; });
          return all;
        }
        parts.push(part.value);
        length += part.value.length;
        if (state[name].awaited) boot.progress();
        return next();
      });
    }
    return next();
  }

  // PNG of RGBA rows, deflated by the browser's own zlib. (A canvas's toBlob waits for an idle
  // moment, which a page drawing every frame gives only after a second's delay.)
  var crcTable = null;
  function crc32(bytes, crc) {
    if (!crcTable) {
      crcTable = new Uint32Array(256);
      for (var n = 0; n < 256; ++n) {
        var c = n;
        for (var k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        crcTable[n] = c >>> 0;
      }
    }
    for (var i = 0; i < bytes.length; ++i) crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return crc;
  }
  function chunk(type, data) {
    var out = new Uint8Array(12 + data.length);
    var view = new DataView(out.buffer);
    view.setUint32(0, data.length);
    for (var i = 0; i < 4; ++i) out[4 + i] = type.charCodeAt(i);
    out.set(data, 8);
    view.setUint32(8 + data.length, (crc32(out.subarray(4, 8 + data.length), 0xffffffff) ^ 0xffffffff) >>> 0);
    return out;
  }
  // A PNG of the pixels, with what they cover (the asset build's measure of the same picture)
  // as the chunk the engine reads in place of a pass over the pixels at load.
  function png(rgba, width, height, coverage) {
    var rows = new Uint8Array((width * 4 + 1) * height);  // each row: filter 0, then its pixels
    for (var y = 0; y < height; ++y)
      rows.set(rgba.subarray(y * width * 4, (y + 1) * width * 4), y * (width * 4 + 1) + 1);
    var deflated = new Response(new Blob([rows]).stream().pipeThrough(new CompressionStream('deflate')));
    return deflated.arrayBuffer().then(function(zlib) {
      var head = new Uint8Array(13);
      var view = new DataView(head.buffer);
      view.setUint32(0, width);
      view.setUint32(4, height);
      head[8] = 8;  // bits per channel
      head[9] = 6;  // RGBA
      var parts = [new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', head)];
      if (coverage) parts.push(chunk('coVr', new TextEncoder().encode(coverage)));
      parts.push(chunk('IDAT', new Uint8Array(zlib)), chunk('IEND', new Uint8Array(0)));
      var all = new Uint8Array(parts.reduce(function(n, p) { return n + p.length; }, 0));
      var at = 0;
      parts.forEach(function(p) { all.set(p, at); at += p.length; });
      return all;
    });
  }

  function draw(svg, width, height, coverage) {
    var url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    var image = new Image();
    image.src = url;
    return image.decode().then(function() {
      var canvas = new OffscreenCanvas(width, height);
      var g = canvas.getContext('2d', { willReadFrequently: true });
      g.drawImage(image, 0, 0, width, height);
      return png(g.getImageData(0, 0, width, height).data, width, height, coverage);
    }).finally(function() {
      URL.revokeObjectURL(url);
    });
  }

  function write(path, bytes) {
    var dir = path.slice(0, path.lastIndexOf('/'));
    FS.mkdirTree('/' + dir);
    FS.writeFile('/' + path, bytes);
  }

  // Reads a bundle into its files, drawing its pictures a few at a time: what is to be written
  // into the file system, which need not be there yet.
  function prepare(bytes) {
    var length = new DataView(bytes.buffer, bytes.byteOffset, 4).getUint32(0, true);
    var entries = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
    var at = 4 + length;
    var files = [];
    var jobs = entries.map(function(entry) {
      var data = bytes.subarray(at, at + entry.size);
      at += entry.size;
      return function() {
        if (!entry.width) return Promise.resolve(files.push({ path: entry.path, bytes: data }));
        bundles.drawn.push({ path: entry.path, text: !!entry.text });
        return draw(data, entry.width, entry.height, entry.coverage).then(function(png) {
          files.push({ path: entry.path, bytes: png });
        });
      };
    });
    var next = 0;
    function worker() {
      if (next >= jobs.length) return Promise.resolve();
      return jobs[next++]().then(worker);
    }
    return Promise.all([worker(), worker(), worker(), worker()]).then(function() { return files; });
  }

  // A bundle's files, fetched and prepared.
  function download(name) {
    return fetch(Module['locateFile'](name)).then(function(response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return readAll(response, name);
    }).then(function(bytes) {
      bundles.times[name].fetched = performance.now();
      return prepare(bytes);
    });
  }

  function fetchBundle(name) {
    var s = state[name];
    if (s && s.promise && !s.failed) return s.promise;
    var early = s && s.early;  // a download started before the file system was there
    s = state[name] = { done: false, failed: false, awaited: !!(s && s.awaited) };
    var url = Module['locateFile'](name);
    var times = bundles.times[name] = bundles.times[name] || { asked: performance.now() };
    s.promise = (early || download(name))
      .then(function(files) {
        files.forEach(function(file) { write(file.path, file.bytes); });
        times.done = performance.now();
        s.done = true;
      })
      .catch(function(error) {
        s.failed = true;
        s.shown = s.awaited;
        if (s.awaited) {
          // Once the game runs, a retry fetches just what failed and the game goes on where
          // it is; before, the page starts again.
          if (window.salon && window.salon.firstFrameMs !== null)
            boot.retry = function() { Bundles.retry(); };
          boot.fail('download', 'part of the game could not be downloaded (' + url + '): ' + error);
        }
        throw error;
      });
    return s.promise;
  }

  function needs(index) { return boot.scenes[String(index)] || []; }

  var waitingFor = null;  // the build index a scene load waits for
  var bundles = {
    // Whether every bundle of scene `index` is in place; if not, they are fetched first and
    // the page waits for them (a stall or a failure shows the failure picture).
    ready: function(index) {
      var missing = needs(index).filter(notDone);
      if (missing.length === 0) {
        if (waitingFor === index) {
          waitingFor = null;
          boot.waiting(-1);
          document.body.classList.remove('waiting');
        }
        return true;
      }
      if (waitingFor !== index) {
        if (waitingFor === null) boot.waiting(+1);
        waitingFor = index;
        document.body.classList.add('waiting');
      }
      missing.forEach(function(name) {
        var s = state[name] || (state[name] = {});
        s.awaited = true;
        // Not yet asked for, or failed in the background unseen: now. A failure shown waits for
        // the retry button.
        if (!s.promise || (s.failed && !s.shown)) fetchBundle(name).catch(function() {});
      });
      return false;
    },
    // Fetches what failed again (the retry button), keeping the game where it is.
    retry: function() {
      Object.keys(state).forEach(function(name) {
        if (state[name].failed) fetchBundle(name).then(background, function() {});
      });
    },
    // Everything: before main for a test script, and in the background after the first frame.
    all: function() {
      var names = [];
      Object.keys(boot.scenes).forEach(function(index) {
        needs(index).forEach(function(name) { if (names.indexOf(name) < 0) names.push(name); });
      });
      return names;
    },
    fetchAll: function() {
      return Promise.all(bundles.all().map(fetchBundle));
    },
    background: function() {
      queue = Object.keys(boot.scenes).sort(function(a, b) { return a - b; });
      background();
    },
    // True once every bundle is in place (the site is then in the browser's cache too).
    complete: function() {
      return !bundles.all().some(notDone);
    },
    needs: needs,
    fetch: fetchBundle,
    // Starts the download and the drawing, before the file system is there to write into.
    early: function(name) {
      var s = state[name] || (state[name] = {});
      s.awaited = true;  // the start waits for it
      bundles.times[name] = { asked: performance.now() };
      s.early = download(name);
      s.early.catch(function() {});
    },
    drawn: [],  // the pictures drawn so far: { path, text }
    times: {},  // bundle name -> when it was asked for, fetched and written (ms)
  };

  // The next scene's bundles all at once: their downloads overlap one another's latency and
  // drawing. A failure stops here until the retry.
  function background() {
    var missing = [];
    while (queue.length && !(missing = needs(queue[0]).filter(notDone)).length) queue.shift();
    if (!queue.length) {
      if (boot.complete) boot.complete();
      return;
    }
    Promise.all(missing.map(fetchBundle)).then(background, function() {});
  }

  function notDone(name) { return !state[name] || !state[name].done; }

  // The first scene's bundles come alongside the runtime, not after it.
  if (!boot.scripted) needs(Module['salonFirstScene']).forEach(bundles.early);
  return bundles;
})());
