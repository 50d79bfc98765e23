// The browser build played in the system's headless Chromium (node --test; scripts/test_web.sh
// runs it). A small static server on 127.0.0.1 serves the built site, and tests/e2e as /e2e/.
//
//   the way in, at a phone size (touch, device pixel ratio 2) and a desktop size (mouse): splash,
//   main menu, play, the loading screen; mute, reload, mute remembered; no console errors and no
//   request that leaves 127.0.0.1
//   a photo taken on the showcase, found in the album after a reload (tests/e2e/survival), and
//   one that the browser's storage quota refuses, not kept and said so
//   every tests/e2e/*.json script, played in the page as natively, its expectations held
//
// Screenshots of every step go to $SALON_WEB_SHOTS (default build/web/shots); the figures (sizes,
// start-up times, step times) are printed as test diagnostics.
//
// Environment: SALON_WEB_SITE (default build/web/site), SALON_WEB_SHOTS, SALON_E2E_DIR (default
// tests/e2e).

import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { chromium } from 'playwright-core';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.env.SALON_WEB_SITE || path.join(repo, 'build/web/site'));
const shots = path.resolve(process.env.SALON_WEB_SHOTS || path.join(repo, 'build/web/shots'));
const e2eDir = path.resolve(process.env.SALON_E2E_DIR || path.join(repo, 'tests/e2e'));

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.json': 'application/json',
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

// Serves `/` from the site and `/e2e/` from the scripts folder; nothing outside either.
function serve() {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
    const [root, rest] = name.startsWith('/e2e/') ? [e2eDir, name.slice(4)] : [site, name];
    const file = path.join(root, path.normalize(rest));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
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
    if (!r.url().startsWith(origin + '/') && !r.url().startsWith('data:'))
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

// The main menu's play button and the exit box's yes (scenes/main_menu.json).
const kPlay = [0, -180];
const kYes = [-200, -230];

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

test('the download: page, runtime and data package', (t) => {
  for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data', 'favicon.svg']) {
    const bytes = fs.readFileSync(path.join(site, name));
    const gzip = zlib.gzipSync(bytes, { level: 9 }).length;
    t.diagnostic(`size ${name}: ${bytes.length} bytes, ${gzip} gzip`);
  }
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
        await page.route('**/index.data', async (route) => {
          await new Promise((resolve) => setTimeout(resolve, size.holdData));
          await route.continue();
        });
      }
      await page.goto(origin + '/', { waitUntil: 'domcontentloaded' });
      await page.waitForSelector('#progress', { state: 'visible' });
      await shoot(page, folder, '00_downloading');
      await waitForScene(page, 'splash');
      await page.unroute('**/index.data');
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

      const play = await uiPoint(page, ...kPlay);
      if (size.input === 'touch') await page.touchscreen.tap(play.x, play.y);
      else await page.mouse.click(play.x, play.y);
      await waitForScene(page, 'loading');
      await shoot(page, folder, '03_loading');

      assert.notEqual((await preferences(page)).Muted, 1);
      // M mutes; the preference file changes at once, IndexedDB a frame later.
      await page.keyboard.press('m');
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

describe('the e2e scripts in the page', () => {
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
});
