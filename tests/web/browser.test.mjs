// The browser build played in the system's headless Chromium (node --test; scripts/test_web.sh
// runs it). A small static server on 127.0.0.1 serves the built site, and tests/e2e as /e2e/.
//
//   the way in, at a phone size (touch, device pixel ratio 2) and a desktop size (mouse): splash,
//   main menu, play, the loading screen; mute, reload, mute remembered; no console errors and no
//   request that leaves 127.0.0.1
//   installable and offline: Chromium's installability check, a second visit and a reload with
//   the server gone, a new build taken up on the next launch
//   a photo taken on the showcase, found in the album after a reload (tests/e2e/survival), and
//   one that the browser's storage quota refuses, not kept and said so
//   every tests/e2e/*.json script, played in the page as natively, its expectations held
//
// Screenshots of every step go to $SALON_WEB_SHOTS (default build/web/shots); the figures (sizes,
// start-up times, step times) are printed as test diagnostics.
//
// Environment: SALON_WEB_BUILD (default build/web: its site/ is served, its web_runtime/ makes a
// newer site for the update), SALON_WEB_SHOTS, SALON_E2E_DIR (default tests/e2e).

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { chromium } from 'playwright-core';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = path.resolve(process.env.SALON_WEB_BUILD || path.join(repo, 'build/web'));
const site = path.join(build, 'site');
const shots = path.resolve(process.env.SALON_WEB_SHOTS || path.join(repo, 'build/web/shots'));
const e2eDir = path.resolve(process.env.SALON_E2E_DIR || path.join(repo, 'tests/e2e'));

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.json': 'application/json',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
// Generous bounds: a scene change takes a few seconds of game time, a script a few of real time,
// a long one (the whole game) about 10 ms a frame here, so it may take 40 ms a frame.
const kSceneTimeoutMs = 30_000;
const kScriptTimeoutMs = 180_000;
const kScriptMsPerFrame = 40;

// The time a script may take in the page: by its last frame, never less than kScriptTimeoutMs.
function scriptTimeoutMs(file) {
  const frames = Math.max(0, ...JSON.parse(fs.readFileSync(file, 'utf8')).map((e) => e.frame || 0));
  return Math.max(kScriptTimeoutMs, frames * kScriptMsPerFrame);
}

// A file's brotli form: the one the build made beside it (name.br), else made here once.
const kBrotli = new Map();
function brotli(file, bytes) {
  if (fs.existsSync(file + '.br')) return fs.readFileSync(file + '.br');
  const key = file + ':' + fs.statSync(file).mtimeMs;
  if (!kBrotli.has(key))
    kBrotli.set(key, zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9 } }));
  return kBrotli.get(key);
}

// Serves `/` from the site (server.site, the built one unless a test switches it), `/e2e/`
// from the scripts folder and `/reference/` from the build's rasters; nothing outside them.
// Brotli where the browser takes it, the build's own where it made one. As a host should: the
// page and its service worker are asked for afresh each time, a file with a hash in its name is
// kept for ever. With server.down set it hangs up on every request, as a network that is gone.
function serve() {
  const server = http.createServer((request, response) => {
    if (server.down) {
      request.socket.destroy();
      return;
    }
    const url = new URL(request.url, 'http://127.0.0.1');
    const name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
    const [root, rest] = name.startsWith('/e2e/') ? [e2eDir, name.slice(4)] :
                         name.startsWith('/reference/') ? [path.join(build, 'assets'), name.slice(10)] :
                         [server.site, name];
    const file = path.join(root, path.normalize(rest));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const hashed = /\.[0-9a-f]{10}\.\w+$/.test(file);
    const headers = {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': hashed ? 'public, max-age=31536000, immutable' : 'no-cache',
    };
    let body = fs.readFileSync(file);
    if (/\bbr\b/.test(request.headers['accept-encoding'] || '') && !file.endsWith('.png')) {
      body = brotli(file, body);
      headers['Content-Encoding'] = 'br';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(body);
  });
  server.site = site;
  server.down = false;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The site's file of that name, under its hashed name (index.js -> index.0123456789.js).
function siteFile(name, dir = site) {
  const [stem, ext] = [name.slice(0, name.indexOf('.')), name.slice(name.indexOf('.'))];
  const found = fs.readdirSync(dir).filter((f) => f.startsWith(stem + '.') && f.endsWith(ext) &&
                                                   /^\.[0-9a-f]{10}$/.test(f.slice(stem.length, -ext.length)));
  assert.equal(found.length, 1, `one ${name} in ${dir}: ${found}`);
  return found[0];
}

// The system's chromium, found on PATH; Playwright never downloads a browser of its own.
function systemChromium() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH (scripts/setup_web.sh installs it)');
}

// A page that records what must not happen: console errors, uncaught exceptions, requests to
// anywhere but the test server.
async function openPage(browser, origin, contextOptions) {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  context.on('request', (r) => {
    // The page draws its pictures from blob: addresses of its own.
    if (!r.url().startsWith(origin + '/') && !/^(data|blob):/.test(r.url()))
      problems.push('request outside the test server: ' + r.url());
  });
  return { context, page, problems };
}

function waitForScene(page, scene) {
  return page.waitForFunction((name) => window.salon && window.salon.scene === name, scene,
                              { timeout: kSceneTimeoutMs });
}

// A point of the game's UI, in reference units of its 1080 x 1920 canvas (origin at the centre,
// y up), as a page position: the reference area is fitted into the canvas and centred.
async function uiPoint(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / 1080, box.height / 1920);
  return { x: box.x + box.width / 2 + x * scale, y: box.y + box.height / 2 - y * scale };
}

async function shoot(page, folder, name) {
  fs.mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: path.join(folder, name + '.png') });
}

function preferences(page) {
  return page.evaluate(() => {
    const file = window.salon.files('/prefs')['preferences.json'];
    return file ? JSON.parse(atob(file)) : {};
  });
}

// The main menu's play button, its speaker and the exit box's yes, the small door at its right
// (scenes/main_menu.json). The speaker sits at the bottom edge of a 9:16 screen.
const kPlay = [0, -180];
const kSpeaker = [0, -780];
const kYes = [300, -230];

let server;
let origin;
let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), `no web build in ${site}`);
  server = await serve();
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({ executablePath: systemChromium(), args: ['--no-sandbox'] });
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('the download: the whole site, and what comes before the first frame', (t) => {
  let raw = 0;
  let compressed = 0;
  const sizes = {};
  const names = fs.readdirSync(site).filter((name) => !name.endsWith('.br'));
  for (const name of names) {
    const bytes = fs.readFileSync(path.join(site, name));
    const br = name.endsWith('.png') ? bytes.length : brotli(path.join(site, name), bytes).length;
    raw += bytes.length;
    compressed += br;
    sizes[name.replace(/\.[0-9a-f]{10}\./, '.')] = br;
    // Only the page and its service worker have a fixed name: a host may keep the rest for ever.
    if (name !== 'index.html' && name !== 'sw.js') assert.match(name, /\.[0-9a-f]{10}\.\w+$/);
  }
  const scenes = JSON.parse(fs.readFileSync(path.join(build, 'web_bundles/scenes.json'), 'utf8'));
  const first = ['index.html', 'index.js', 'index.wasm', 'index.data', ...scenes['0']];
  t.diagnostic(`the site: ${names.length} files, ${raw} bytes, ${compressed} brotli; ` +
               `before the first frame ${first.reduce((n, f) => n + sizes[f], 0)} brotli ` +
               `(${first.map((f) => `${f} ${sizes[f]}`).join(', ')})`);
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  assert.match(page, /<title>Sparkle Salon<\/title>/);
  assert.match(page, /<noscript>/);
  assert.doesNotMatch(page, /(https?:)?\/\/[a-z]/i, 'the page names no outside address');
});

const kSizes = [
  { name: 'phone', input: 'touch', holdData: 700,
    options: { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true,
               hasTouch: true } },
  { name: 'desktop', input: 'mouse',
    options: { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 } },
];

for (const size of kSizes) {
  test(`the way in at ${size.name} size (${size.input})`, async (t) => {
    const folder = path.join(shots, size.name);
    const { context, page, problems } = await openPage(browser, origin, size.options);
    try {
      // At phone size the data package is held back a moment, so the page's progress bar shows.
      if (size.holdData) {
        await page.route('**/index.*.data', async (route) => {
          await new Promise((resolve) => setTimeout(resolve, size.holdData));
          await route.continue();
        });
      }
      await page.goto(origin + '/', { waitUntil: 'domcontentloaded' });
      await page.waitForSelector('#progress', { state: 'visible' });
      await shoot(page, folder, '00_downloading');
      await waitForScene(page, 'splash');
      await page.unroute('**/index.*.data');
      assert.ok(await page.isHidden('#progress'));
      await shoot(page, folder, '01_splash');

      await waitForScene(page, 'main_menu');
      await page.waitForTimeout(300);  // the menu's buttons settle in
      await shoot(page, folder, '02_main_menu');
      const timing = await page.evaluate(() => window.salon);
      t.diagnostic(`${size.holdData ? `data held back ${size.holdData} ms; ` : ''}` +
                   `first frame after ${timing.firstFrameMs.toFixed(0)} ms, main menu after ` +
                   `${timing.sceneMs.main_menu.toFixed(0)} ms, step ` +
                   `${(timing.stepTotalMs / timing.frames).toFixed(2)} ms a frame on average, ` +
                   `${timing.stepMaxMs.toFixed(1)} ms at most (${timing.frames} frames)`);

      // The canvas fills the page's height, device pixels behind every CSS pixel.
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { width: c.width, height: c.height, css: c.getBoundingClientRect().height };
      });
      assert.equal(canvas.css, size.options.viewport.height);
      assert.equal(canvas.height, size.options.viewport.height * size.options.deviceScaleFactor);

      // A touch screen mutes with the menu's speaker, a keyboard with M (on the loading screen);
      // the preference file changes at once, IndexedDB a frame later.
      assert.notEqual((await preferences(page)).Muted, 1);
      if (size.input === 'touch') {
        const speaker = await uiPoint(page, ...kSpeaker);
        await page.touchscreen.tap(speaker.x, speaker.y);
        await page.waitForTimeout(100);
        await shoot(page, folder, '02_main_menu_muted');
      }
      const play = await uiPoint(page, ...kPlay);
      if (size.input === 'touch') await page.touchscreen.tap(play.x, play.y);
      else await page.mouse.click(play.x, play.y);
      await waitForScene(page, 'loading');
      await shoot(page, folder, '03_loading');
      if (size.input === 'mouse') await page.keyboard.press('m');
      await page.waitForFunction(() => {
        const file = window.salon.files('/prefs')['preferences.json'];
        return file && JSON.parse(atob(file)).Muted === 1 && window.salon.storageIdle();
      });
      await page.reload();
      await waitForScene(page, 'splash');
      assert.equal((await preferences(page)).Muted, 1, 'mute is remembered across a reload');
      await shoot(page, folder, '04_reloaded_muted');

      if (size.input === 'mouse') {
        // Quitting from the exit box: the game stops and reports it, the page offers a replay.
        await waitForScene(page, 'main_menu');
        await page.keyboard.press('Escape');
        await page.waitForTimeout(200);
        await shoot(page, folder, '05_exit_box');
        const yes = await uiPoint(page, ...kYes);
        await page.mouse.click(yes.x, yes.y);
        await page.waitForFunction(() => window.salon.status !== null && window.salon.storageIdle());
        assert.equal(await page.evaluate(() => window.salon.status), 0);
        assert.ok(await page.isVisible('#again'));
        await shoot(page, folder, '06_ended');
        await page.click('#again');
        await waitForScene(page, 'splash');
        const spool = await page.evaluate(() => atob(window.salon.files('/prefs')['analytics.jsonl']));
        assert.match(spool, /"event":"GameExitted"/, 'the exit report reached IndexedDB');
      }

      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
}

// A first visit on a slow line (1.6 Mbit/s, 150 ms each way, emulated by Chromium) at phone
// size, to the hair salon: when the first frame and the main menu show, and how long the salon
// keeps a child waiting after the tap on the loading screen that opens it (its files arrive in
// the background meanwhile). Reported, not asserted: a shared machine's time is not the line's.
// Taps are the way_in script's, on a 540 x 960 screen with y up.
test('a first visit on a slow line: first frame, main menu, a station', { timeout: 180_000 }, async (t) => {
  const { context, page, problems } = await openPage(browser, origin, kSizes[0].options);
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
    const tap = async (x, y) => {
      const box = await page.locator('#canvas').boundingBox();
      await page.touchscreen.tap(box.x + x * box.width / 540, box.y + box.height - y * box.height / 960);
    };
    await page.goto(origin + '/', { waitUntil: 'commit' });
    await page.waitForFunction(() => window.salon && window.salon.scene === 'main_menu', null,
                               { timeout: 60_000 });
    await page.waitForTimeout(500);
    await tap(270, 390);  // play
    await waitForScene(page, 'loading');
    await page.waitForTimeout(4500);  // the bar fills
    await tap(270, 480);
    await waitForScene(page, 'character_selection');
    await tap(142, 315);  // Amara
    await page.waitForTimeout(200);
    await tap(75, 70);  // the hair salon
    await waitForScene(page, 'loading');
    await page.waitForTimeout(4500);
    const asked = await page.evaluate(() => performance.now());
    await tap(270, 480);
    await page.waitForFunction(() => window.salon.scene === 'hair_salon', null, { timeout: 60_000 });
    const s = await page.evaluate(() => ({ ...window.salon, complete: Module.salonBundles.complete() }));
    t.diagnostic(`1.6 Mbit/s, 150 ms: first frame after ${(s.firstFrameMs / 1000).toFixed(1)} s, main ` +
                 `menu after ${(s.sceneMs.main_menu / 1000).toFixed(1)} s (its splash lasts 3 s), the hair ` +
                 `salon ${((s.sceneMs.hair_salon - asked) / 1000).toFixed(1)} s after the tap that opens it, ` +
                 `${(s.sceneMs.hair_salon / 1000).toFixed(1)} s into the visit; everything arrived: ${s.complete}`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// Every picture the page draws from its SVG against the build's own raster of it (rsvg-convert,
// what the native game loads): per picture, the mean difference and the worst 16 x 16 block, in
// levels of 255 on colour weighted by coverage and on coverage. A shape that went missing or
// moved shows in a block; edges drawn a little differently stay below it (measured: a mean of
// 1.5 at most, a block of 10 at most, 16 where the browser draws the game's font).
const kMeanLimit = 2.5;
const kBlockLimit = 12;
const kTextBlockLimit = 24;

test('every picture drawn in the page is the build\'s raster, within a small difference', async (t) => {
  const { context, page, problems } = await openPage(browser, origin, kSizes[1].options);
  try {
    await page.goto(origin + '/');
    await page.waitForFunction(() => window.Module && Module.salonBundles && Module.salonBundles.complete(),
                               null, { timeout: 120_000, polling: 250 });
    const results = await page.evaluate(async () => {
      const pixels = async (bytes) => {
        const bitmap = await createImageBitmap(new Blob([bytes]), { premultiplyAlpha: 'none',
                                                                   colorSpaceConversion: 'none' });
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = canvas.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        return g.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const out = [];
      for (const { path: file, text } of Module.salonBundles.drawn) {
        const drawn = await pixels(FS.readFile('/' + file));
        const reference = await pixels(new Uint8Array(await (await fetch(
            '/reference/' + file.slice('assets/'.length))).arrayBuffer()));
        const { width, height } = reference;
        if (drawn.width !== width || drawn.height !== height) {
          out.push({ file, size: `${drawn.width} x ${drawn.height}, not ${width} x ${height}` });
          continue;
        }
        const a = drawn.data, b = reference.data;
        const bw = Math.ceil(width / 16), bh = Math.ceil(height / 16);
        const blocks = new Float64Array(bw * bh), counts = new Float64Array(bw * bh);
        let total = 0;
        for (let y = 0; y < height; ++y) {
          for (let x = 0; x < width; ++x) {
            const i = (y * width + x) * 4;
            let d = Math.abs(a[i + 3] - b[i + 3]);
            for (let c = 0; c < 3; ++c)
              d = Math.max(d, Math.abs(a[i + c] * a[i + 3] - b[i + c] * b[i + 3]) / 255);
            total += d;
            const k = Math.floor(y / 16) * bw + Math.floor(x / 16);
            blocks[k] += d;
            counts[k] += 1;
          }
        }
        let block = 0;
        for (let k = 0; k < blocks.length; ++k) block = Math.max(block, blocks[k] / counts[k]);
        out.push({ file, text, mean: total / (width * height), block });
      }
      return out;
    });
    // Each picture a scene names is drawn once; what no scene names stays at home.
    const staged = [];
    const walk = (dir) => fs.readdirSync(dir, { withFileTypes: true }).forEach((e) => {
      if (e.isDirectory()) walk(path.join(dir, e.name));
      else if (e.name.endsWith('.png')) staged.push(path.relative(path.join(build, 'web_data'), path.join(dir, e.name)));
    });
    walk(path.join(build, 'web_data/assets/art'));
    const drawn = results.map((r) => r.file);
    assert.deepEqual(drawn.filter((f, i) => drawn.indexOf(f) !== i), [], 'each picture drawn once');
    const unused = staged.filter((f) => !drawn.includes(f));
    t.diagnostic(`${unused.length} pictures of the catalogue no scene names, not sent: ` +
                 unused.map((f) => f.slice('assets/art/'.length)).join(', '));
    const worst = (key) => results.reduce((w, r) => (r[key] > (w[key] || 0) ? r : w), {});
    t.diagnostic(`${results.length} pictures; worst mean ${worst('mean').mean.toFixed(2)} ` +
                 `(${worst('mean').file}), worst block ${worst('block').block.toFixed(1)} ` +
                 `(${worst('block').file})`);
    const spoiled = results.filter((r) => r.size || r.mean > kMeanLimit ||
                                          r.block > (r.text ? kTextBlockLimit : kBlockLimit));
    assert.deepEqual(spoiled, [], 'pictures the page draws unlike the build');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// Downloads that go wrong, each at phone size: the start ends on a picture and a big retry
// button, and the retry starts the game once the network is back. A stalled download is one
// that sends nothing for 20 s.
const kBroken = [
  { name: 'the data package is missing', file: '**/index.*.data', answer: (r) => r.fulfill({ status: 404 }) },
  { name: 'the data package breaks off', file: '**/index.*.data', answer: (r) => r.abort('connectionreset') },
  { name: 'the data package stalls', file: '**/index.*.data', answer: () => {}, stall: true },
  { name: 'the runtime is missing', file: '**/index.*.wasm', answer: (r) => r.fulfill({ status: 404 }) },
  { name: 'the runtime breaks off', file: '**/index.*.wasm', answer: (r) => r.abort('internetdisconnected') },
  { name: 'the script is missing', file: '**/index.*.js', answer: (r) => r.fulfill({ status: 404 }) },
  { name: 'the splash\'s bundle is missing', file: '**/splash.*.bundle', answer: (r) => r.fulfill({ status: 404 }) },
];

describe('a download that goes wrong', { concurrency: true }, () => {
  for (const broken of kBroken) {
    test(broken.name, async (t) => {
      const { context, page, problems } = await openPage(browser, origin, kSizes[0].options);
      try {
        await page.route(broken.file, broken.answer);
        const start = Date.now();
        await page.goto(origin + '/', { waitUntil: 'domcontentloaded' });
        await page.waitForSelector('#retry', { state: 'visible', timeout: broken.stall ? 40_000 : 15_000 });
        const shownMs = Date.now() - start;
        assert.equal(await page.evaluate(() => document.body.dataset.failure), 'download');
        assert.ok(await page.isVisible('#failed .download'));
        if (broken.stall) assert.ok(shownMs >= 20_000, `a stall is 20 s without progress (${shownMs} ms)`);
        await shoot(page, path.join(shots, 'broken'), broken.name.replace(/ /g, '_'));
        t.diagnostic(`picture and retry after ${shownMs} ms`);
        await page.unroute(broken.file);
        const retry = await page.locator('#retry').boundingBox();
        await page.touchscreen.tap(retry.x + retry.width / 2, retry.y + retry.height / 2);
        await waitForScene(page, 'splash');
        // The page says why in the console; the browser adds its own line for a 404, and the
        // data package's loader throws on a failed download.
        const unexpected = problems.filter((p) => !/^console: (page: |Failed to load resource)/.test(p) &&
                                                  !/^page error: (NetworkError|Not Found)/.test(p));
        assert.deepEqual(unexpected, []);
        assert.ok(problems.some((p) => p.startsWith('console: page: ')), 'the console says why');
      } finally {
        await context.close();
      }
    });
  }
});

// Storage the browser does not give: the game plays, says so once in the console, and a write
// never hangs (storageIdle comes back).
const kStorage = [
  { name: 'no IndexedDB', says: /no IndexedDB.*nothing will be kept/,
    init: () => Object.defineProperty(window, 'indexedDB', { value: undefined }) },
  { name: 'storage blocked', says: /blocked \(SecurityError\).*nothing will be kept/,
    init: () => Object.defineProperty(window, 'indexedDB', { value: { open() {
      throw new DOMException('The user denied permission to access the database.', 'SecurityError');
    } } }) },
  { name: 'storage full', says: /could not be written back \(QuotaExceededError\).*nothing new is kept/,
    full: true },
];

describe('storage that is missing, blocked or full', { concurrency: true }, () => {
  for (const storage of kStorage) {
    test(storage.name, async () => {
      const { context, page, problems } = await openPage(browser, origin, kSizes[0].options);
      const warnings = [];
      page.on('console', (m) => { if (m.type() === 'warning' && /^storage: /.test(m.text())) warnings.push(m.text()); });
      try {
        if (storage.init) await page.addInitScript(storage.init);
        if (storage.full) {
          // The site's storage is full from the start (Chromium keeps the quota it first saw for
          // a site): the folder reads as empty, every write-back is refused.
          const cdp = await context.newCDPSession(page);
          await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
        }
        await page.goto(origin + '/');
        await waitForScene(page, 'main_menu');
        await page.waitForTimeout(300);  // the menu's buttons settle in
        // The speaker twice: two writes, one word.
        for (const muted of [1, 0]) {
          const speaker = await uiPoint(page, ...kSpeaker);
          await page.touchscreen.tap(speaker.x, speaker.y);
          await page.waitForFunction((want) => {
            const file = window.salon.files('/prefs')['preferences.json'];
            return file && JSON.parse(atob(file)).Muted === want && window.salon.storageIdle();
          }, muted, { timeout: 15_000 });
        }
        const play = await uiPoint(page, ...kPlay);
        await page.touchscreen.tap(play.x, play.y);
        await waitForScene(page, 'loading');
        assert.equal(warnings.length, 1, `said once: ${warnings.join(' | ')}`);
        assert.match(warnings[0], storage.says);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});

// Screens the game must still serve: no WebGL at device pixel ratio 2 (the software renderer
// fills the canvas and taps land on what it draws), a phone held sideways (a picture asks for it
// upright), and a ratio of 3 (the canvas is drawn at 2 at most: the figures say what that saves).
test('no WebGL at device pixel ratio 2: drawn over the whole canvas, taps land', async () => {
  const { context, page, problems } = await openPage(browser, origin, kSizes[0].options);
  try {
    await page.addInitScript(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function(type, ...rest) {
        return /webgl/.test(type) ? null : real.call(this, type, ...rest);
      };
    });
    await page.goto(origin + '/');
    await waitForScene(page, 'main_menu');
    await page.waitForTimeout(300);
    await shoot(page, path.join(shots, 'phone'), '10_no_webgl');
    const drawn = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const g = c.getContext('2d');
      const alpha = (x, y) => g.getImageData(Math.floor(x), Math.floor(y), 1, 1).data[3];
      return { width: c.width, height: c.height, corners: [alpha(4, 4), alpha(c.width - 4, 4),
               alpha(4, c.height - 4), alpha(c.width - 4, c.height - 4)] };
    });
    assert.deepEqual(drawn, { width: 360, height: 640, corners: [255, 255, 255, 255] });
    const play = await uiPoint(page, ...kPlay);
    await page.touchscreen.tap(play.x, play.y);
    await waitForScene(page, 'loading');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a phone held sideways is asked to turn upright', async () => {
  const { context, page, problems } = await openPage(browser, origin, {
    ...kSizes[0].options, viewport: { width: 640, height: 360 } });
  try {
    await page.goto(origin + '/');
    await waitForScene(page, 'splash');
    assert.ok(await page.isVisible('#turn .picture'));
    await shoot(page, path.join(shots, 'phone'), '11_sideways');
    await page.setViewportSize({ width: 360, height: 640 });
    assert.ok(await page.isHidden('#turn'));
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('device pixel ratio 3: the canvas is drawn at 2', async (t) => {
  const figures = [];
  for (const cap of [null, 3]) {
    const { context, page, problems } = await openPage(browser, origin, {
      ...kSizes[0].options, deviceScaleFactor: 3 });
    try {
      await page.goto(origin + '/' + (cap ? `?dpr-cap=${cap}` : ''));
      await waitForScene(page, 'main_menu');
      const before = await page.evaluate(() => [window.salon.frames, window.salon.stepTotalMs]);
      await page.waitForTimeout(2000);
      const after = await page.evaluate(() => [window.salon.frames, window.salon.stepTotalMs]);
      const width = await page.evaluate(() => document.getElementById('canvas').width);
      assert.equal(width, 360 * (cap || 2));
      figures.push(`${width} px wide: ${((after[1] - before[1]) / (after[0] - before[0])).toFixed(2)} ms ` +
                   `a step, ${after[0] - before[0]} frames in 2 s`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
  t.diagnostic(`the main menu at device pixel ratio 3: capped at 2, ${figures[0]}; uncapped, ${figures[1]}`);
});

// A newer build of the same game: the site made again from the linked game with one more line
// in its runtime, so that the runtime, the page and the service worker all change.
function newerSite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'salon-newer-'));
  const runtime = path.join(dir, 'runtime');
  fs.cpSync(path.join(build, 'web_runtime'), runtime, { recursive: true });
  fs.appendFileSync(path.join(runtime, 'index.js'), '\n// a newer build\n');
  execFileSync('python3', [path.join(repo, 'scripts/make_site.py'), '--runtime', runtime,
                           '--bundles', path.join(build, 'web_bundles'),
                           '--web', path.join(repo, 'app/web'), '--art', path.join(repo, 'assets/art'),
                           '--rsvg', 'rsvg-convert', '--brotli', 'brotli', '--out', path.join(dir, 'site')]);
  return path.join(dir, 'site');
}

// Waits for a condition that a test cannot be told of, polling; fails with `what` after `ms`.
async function until(condition, ms, what) {
  for (const end = Date.now() + ms; ; await new Promise((resolve) => setTimeout(resolve, 100))) {
    const value = await condition();
    if (value) return value;
    assert.ok(Date.now() < end, what);
  }
}

// What the page's service worker keeps: its caches and how many files each holds.
function keptCaches(page) {
  return page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys()) out[name] = (await (await caches.open(name)).keys()).length;
    return out;
  });
}

async function keptSite(t) {
  // A server of its own, which goes down and changes site while other tests play.
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}`;
  const folder = path.join(shots, 'offline');
  // Installing needs a profile that is kept (not an incognito one), as a player's browser is.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'salon-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: systemChromium(), args: ['--no-sandbox'], ...kSizes[0].options });
  const problems = [];
  const watch = (page) => {
    page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
    page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  };
  const open = async () => {
    const page = await context.newPage();
    watch(page);
    await page.goto(origin + '/');
    await waitForScene(page, 'main_menu');
    return page;
  };
  const precache = JSON.parse(/const kFiles = (\[[^\]]*\]);/.exec(
      fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1]);
  let newer = null;
  const version = (dir) => /const kVersion = '(\w+)'/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
  try {
    for (const p of context.pages()) await p.close();
    let page = await open();
    const cdp = await context.newCDPSession(page);
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    t.diagnostic(`installable; manifest ${manifest.url.replace(origin, '')}`);
    // The whole version is kept once the service worker is active.
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.deepEqual(await keptCaches(page), { ['salon-' + version(site)]: precache.length });

    // A second visit and a reload with no network at all.
    server.down = true;
    await context.setOffline(true);
    await page.close();
    page = await open();
    await shoot(page, folder, '01_second_visit_offline');
    await page.reload();
    await waitForScene(page, 'main_menu');
    const play = await uiPoint(page, ...kPlay);
    await page.touchscreen.tap(play.x, play.y);
    await waitForScene(page, 'loading');
    await shoot(page, folder, '02_reloaded_offline');
    server.down = false;
    await context.setOffline(false);

    // A newer build: this launch is still the kept one and fetches the newer in the background;
    // the next launch, once every page of the old one is closed, is the newer.
    newer = server.site = newerSite();
    await page.close();
    // A page outside the game watches the service workers' states.
    const watcher = await context.newPage();
    const workers = await context.newCDPSession(watcher);
    const states = [];
    workers.on('ServiceWorker.workerVersionUpdated', ({ versions }) => states.push(...versions));
    await workers.send('ServiceWorker.enable');
    page = await open();
    assert.equal(await page.evaluate(() => window.salonBoot.version), version(site));
    // Chromium starts the update a page asks for only about a minute after a page of the game
    // opened (a page without the game gets it at once), so this waits up to two.
    const asked = Date.now();
    const installed = await until(() => states.find((v) => v.status === 'installed'), 120_000,
                                  'the newer build installed in the background');
    const installMs = Date.now() - asked;
    await page.close();
    await until(() => states.some((v) => v.versionId === installed.versionId && v.status === 'activated'),
                10_000, 'the newer build took over once no page of the old one was open');
    page = await open();
    assert.equal(await page.evaluate(() => window.salonBoot.version), version(server.site));
    await page.waitForFunction(async () => (await caches.keys()).length === 1);
    assert.deepEqual(Object.keys(await keptCaches(page)), ['salon-' + version(server.site)]);
    t.diagnostic(`version ${version(site)} offline, then ${version(server.site)} on the next launch ` +
                 `(installed in the background ${(installMs / 1000).toFixed(1)} s after the launch)`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    server.close();
    if (newer) fs.rmSync(path.dirname(newer), { recursive: true, force: true });
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function e2eScripts() {
  const scripts = fs.readdirSync(e2eDir).filter((f) => f.endsWith('.json')).sort();
  for (const script of scripts) {
    const timeout = scriptTimeoutMs(path.join(e2eDir, script));
    test(script, { timeout }, async (t) => {
      const { context, page, problems } = await openPage(browser, origin, {
        viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
      const log = [];
      page.on('console', (m) => log.push(m.text()));
      try {
        await page.goto(`${origin}/?script=e2e/${script}`);
        await page.waitForFunction(() => window.salon && window.salon.status !== null, null,
                                   { timeout, polling: 250 });
        const salon = await page.evaluate(() => window.salon);
        const folder = path.join(shots, 'e2e', script.replace(/\.json$/, ''));
        fs.rmSync(folder, { recursive: true, force: true });
        fs.mkdirSync(folder, { recursive: true });
        const files = await page.evaluate(() => window.salon.files('/shots'));
        for (const [name, base64] of Object.entries(files))
          fs.writeFileSync(path.join(folder, name), Buffer.from(base64, 'base64'));
        t.diagnostic(log.find((line) => / frames, \d+ passed, \d+ failed/.test(line)) || 'no report');
        t.diagnostic(`${salon.frames} frames, step ${(salon.stepTotalMs / salon.frames).toFixed(2)} ` +
                     `ms a frame on average, ${Object.keys(files).length} screenshots`);
        assert.equal(salon.status, 0, 'every expectation of the script held:\n' +
                     log.filter((line) => /^(ERROR|WARN): /.test(line)).join('\n'));
        // Errors the script expects are the game's own log lines; nothing else may go wrong.
        assert.deepEqual(problems.filter((p) => !p.startsWith('console: ERROR: ')), []);
      } finally {
        await context.close();
      }
    });
  }
}

// The kept site's test mostly waits on the browser; the scripts play meanwhile.
describe('the kept site, and the e2e scripts meanwhile', { concurrency: true }, () => {
  test('installable, offline on a second visit and a reload, newer build on the next launch',
       { timeout: 300_000 }, keptSite);
  // A photo taken on the showcase is in the album after a reload: the page encodes it, writes it to
// IndexedDB, and the next page reads it back as a player's next visit would.
test('a photo survives a reload', { timeout: 2 * kScriptTimeoutMs }, async (t) => {
  const { context, page, problems } = await openPage(browser, origin, {
    viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  try {
    const folder = path.join(shots, 'e2e', 'photo_survives');
    fs.rmSync(folder, { recursive: true, force: true });
    fs.mkdirSync(folder, { recursive: true });
    for (const [script, start] of [['photo_take', 8], ['photo_kept', 9]]) {
      await page.goto(`${origin}/?script=e2e/survival/${script}.json&start=${start}&keep`);
      await page.waitForFunction(
        () => window.salon && window.salon.status !== null && window.salon.storageIdle(), null,
        { timeout: kScriptTimeoutMs, polling: 250 });
      const files = await page.evaluate(() => window.salon.files('/shots'));
      for (const [name, base64] of Object.entries(files))
        fs.writeFileSync(path.join(folder, name), Buffer.from(base64, 'base64'));
      assert.equal(await page.evaluate(() => window.salon.status), 0,
                   `${script}: every expectation of the script held:\n` +
                   log.filter((line) => /^(ERROR|WARN): /.test(line)).join('\n'));
    }
    const photos = await page.evaluate(() => window.salon.files('/prefs/photos'));
    const sizes = Object.values(photos).map((b) => Buffer.from(b, 'base64').length);
    t.diagnostic(`photos after the reload: ${Object.keys(photos).join(', ')} (${sizes} bytes)`);
    assert.equal(sizes.length, 1);
    assert.deepEqual(problems.filter((p) => !p.startsWith('console: ERROR: ')), []);
  } finally {
    await context.close();
  }
});

// A browser that will not keep the photo (its storage quota, made small here through the
// DevTools protocol): the camera still flashes, one line says why, and nothing shows in the
// folder that the next visit would not find.
test('a photo the browser will not keep is not kept, and says so', { timeout: kScriptTimeoutMs },
     async (t) => {
  const { context, page, problems } = await openPage(browser, origin, {
    viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 64 * 1024 });
    await page.goto(`${origin}/?script=e2e/survival/photo_refused.json&start=8&keep`);
    await page.waitForFunction(
      () => window.salon && window.salon.status !== null && window.salon.storageIdle(), null,
      { timeout: kScriptTimeoutMs, polling: 250 });
    const refused = log.filter((line) => /photo: not kept: /.test(line));
    t.diagnostic(refused.join('\n'));
    assert.equal(await page.evaluate(() => window.salon.status), 0,
                 'every expectation of the script held:\n' +
                 log.filter((line) => /^(ERROR|WARN): /.test(line)).join('\n'));
    assert.equal(refused.length, 1);
    assert.deepEqual(problems.filter((p) => !p.startsWith('console: ERROR: ') &&
                                            !/writing the preference folder back failed/.test(p)),
                     []);
  } finally {
    await context.close();
  }
});

describe('the e2e scripts in the page', { concurrency: 1 }, e2eScripts);
});
