// The browser build's frames in the system's headless Chromium, beside a floor page in the same
// run: every scene of the build list opened directly (?start=N) on a 1080 x 1920 canvas (a
// 540 x 960 page at device pixel ratio 2), moving (4 to 7 s after it opens) and at rest (10 to
// 13 s after the quiet spell of ?rest-after=8: past the loops' stop and the last confetti). Per
// second: the game's steps, the animation frames asked for, the WebGL draws, and the main
// thread's busy share (Chrome's own task time); per step, its mean time. The floor page draws one full-screen texture per animation frame (moving); still,
// it asks for none, which is what a resting page should look like.
//
//   node bench/measure_web.mjs [site dir]      (default build/web/site)
//
// playwright-core comes from tests/web (npm ci there, as scripts/test_web.sh does); chromium from
// PATH. Serves 127.0.0.1 only. Rounds: SALON_ROUNDS (default 3); medians and spreads.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = createRequire(path.join(repo, 'tests/web/package.json'))('playwright-core');
const site = path.resolve(process.argv[2] || path.join(repo, 'build/web/site'));
const rounds = Number(process.env.SALON_ROUNDS || 3);
const scenes = JSON.parse(fs.readFileSync(path.join(repo, 'scenes/build.json'), 'utf8'));
const kRestAfter = 8;

const kFloor = `<!doctype html><html><body style="margin:0;background:#000">
<canvas id="c" width="1080" height="1920" style="width:540px;height:960px"></canvas><script>
const gl = document.getElementById('c').getContext('webgl');
const vs = gl.createShader(gl.VERTEX_SHADER), fs = gl.createShader(gl.FRAGMENT_SHADER);
gl.shaderSource(vs, 'attribute vec2 p; varying vec2 t; void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }');
gl.shaderSource(fs, 'precision mediump float; varying vec2 t; uniform sampler2D s; void main() { gl_FragColor = texture2D(s, t); }');
gl.compileShader(vs); gl.compileShader(fs);
const prog = gl.createProgram(); gl.attachShader(prog, vs); gl.attachShader(prog, fs); gl.linkProgram(prog); gl.useProgram(prog);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
const pixels = new Uint8Array(1080 * 1920 * 4);
for (let i = 0; i < pixels.length; ++i) pixels[i] = (i * 2654435761) >>> 24;
gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1080, 1920, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
const still = location.search.includes('still');
function frame() { gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4); if (!still) requestAnimationFrame(frame); }
requestAnimationFrame(frame);
</script></body></html>`;

// Counts what the page asks of the browser; installed before any of its scripts run.
function counting() {
  const counts = (window.__counts = { raf: 0, draws: 0 });
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => { counts.raf += 1; return raf(cb); };
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype])
    for (const name of ['drawArrays', 'drawElements']) {
      const original = proto[name];
      proto[name] = function (...args) { counts.draws += 1; return original.apply(this, args); };
    }
}

function serve() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.data': 'application/octet-stream', '.svg': 'image/svg+xml' };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (url.pathname === '/floor.html') {
      response.writeHead(200, { 'Content-Type': 'text/html' }).end(kFloor);
      return;
    }
    const name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What the page did between two readings, per second (and per step).
async function reading(page, cdp) {
  const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
    .map((m) => [m.name, m.value]));
  const page_ = await page.evaluate(() => ({
    counts: { ...window.__counts },
    frames: window.salon ? window.salon.frames : 0,
    stepMs: window.salon ? window.salon.stepTotalMs : 0,
    now: performance.now(),
  }));
  return { ...page_, task: metrics.TaskDuration };
}
function rates(a, b) {
  const s = (b.now - a.now) / 1000;
  const steps = b.frames - a.frames;
  return {
    steps: steps / s, raf: (b.counts.raf - a.counts.raf) / s, draws: (b.counts.draws - a.counts.draws) / s,
    busy: (100 * (b.task - a.task)) / s, stepMs: steps > 0 ? (b.stepMs - a.stepMs) / steps : 0,
  };
}

async function measure(browser, url, windows) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 2 });
  await context.addInitScript(counting);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const opened = Date.now();
  await page.goto(url);
  const out = {};
  for (const [label, from, to] of windows) {
    await sleep(Math.max(0, opened + from * 1000 - Date.now()));
    const a = await reading(page, cdp);
    await sleep(Math.max(0, opened + to * 1000 - Date.now()));
    out[label] = rates(a, await reading(page, cdp));
  }
  await context.close();
  return out;
}

const server = await serve();
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: (process.env.PATH || '').split(path.delimiter).map((d) => path.join(d, 'chromium'))
    .find((f) => fs.existsSync(f)),
  args: ['--no-sandbox'],
});
const rows = {};
const add = (label, values) => (rows[label] = rows[label] || []).push(values);
for (let round = 1; round <= rounds; ++round) {
  console.error(`measure_web: round ${round} of ${rounds}`);
  add('floor/moving', (await measure(browser, `${origin}/floor.html`, [['w', 2, 5]])).w);
  add('floor/rest', (await measure(browser, `${origin}/floor.html?still`, [['w', 2, 5]])).w);
  for (let i = 0; i < scenes.length; ++i) {
    const name = path.basename(scenes[i], '.json');
    const windows = i === 0 ? [['moving', 1, 2.8]]
      : [['moving', 4, 7], ['rest', kRestAfter + 10, kRestAfter + 13]];
    const got = await measure(browser, `${origin}/?start=${i}&rest-after=${kRestAfter}`, windows);
    for (const [state, values] of Object.entries(got)) add(`${name}/${state}`, values);
  }
}
await browser.close();
server.close();

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const cell = (v, digits = 1) =>
  `${median(v).toFixed(digits)} (${Math.min(...v).toFixed(digits)}-${Math.max(...v).toFixed(digits)})`.padStart(20);
console.log(`${'Chromium, 1080 x 1920 canvas'.padEnd(28)}${'steps/s'.padStart(20)}${'rAF/s'.padStart(20)}` +
            `${'draws/s'.padStart(20)}${'busy %'.padStart(20)}${'ms/step'.padStart(20)}`);
for (const [label, values] of Object.entries(rows))
  console.log(label.padEnd(28) + ['steps', 'raf', 'draws', 'busy'].map((k) => cell(values.map((v) => v[k]))).join('') +
              cell(values.map((v) => v.stepMs), 2));
