// Plays the browser build (build-web/www, from tools/web/build.sh) in headless Chromium:
//
//   1. level 0 on the autopilot, to the win panel (screenshot of the race and the panel);
//   2. a reload of the page: the boot scene comes to the menu and the store still holds
//      what the won race saved (screenshot of the menu);
//   3. level 0 without the autopilot, driven by touch events on the paddles: holding the
//      brake backs the car up, holding the throttle drives it forward;
//   4. the figures: download size (raw, gzip, brotli), time to the menu, frames per second
//      and the game's own time per frame in the race.
//
//   node tools/web/test/browser_test.mjs [--shots DIR] [--chromium PATH]
//
// Chromium is found as --chromium, else $HILLVEX_CHROMIUM, else `chromium` (or
// `chromium-browser`) on PATH. The page is served from this machine only (127.0.0.1).
// The game's state is read through the page's hillvex_report(): the run report's JSON.

import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../..');
const www = path.join(root, 'build-web/www');

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const shots = path.resolve(option('--shots', path.join(root, 'build-web/shots')));
fs.mkdirSync(shots, { recursive: true });

function findChromium() {
  const given = option('--chromium', process.env.HILLVEX_CHROMIUM);
  if (given) return given;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not on PATH; try the next name
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium or set HILLVEX_CHROMIUM)');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  return ok;
}

// --- the page's server -----------------------------------------------------------------
async function startServer() {
  const server = spawn('python3', [path.join(root, 'tools/web/serve.py'), '--dir', www,
    '--port', '0', '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = text.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
  return { server, url };
}

// --- reading the game --------------------------------------------------------------------
async function report(page) {
  return page.evaluate(() => {
    if (typeof Module === 'undefined' || !Module.calledRun || !Module._hillvex_report) return null;
    return JSON.parse(Module.UTF8ToString(Module._hillvex_report()));
  });
}

/// Polls the report until `done(report)` holds; null after `seconds`.
async function waitFor(page, seconds, done, onReport) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const r = await report(page).catch(() => null);
    if (r && onReport) await onReport(r);
    if (r && done(r)) return r;
    await sleep(250);
  }
  return null;
}

async function persistedCount(page) {
  return page.evaluate(() => Module.hillvexPersisted || 0);
}

// --- touch ---------------------------------------------------------------------------
/// Canvas point at a fraction of the game's screen, in page pixels.
async function at(page, fx, fy) {
  const box = await page.$eval('#canvas', (c) => {
    const b = c.getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  return { x: box.x + fx * box.w, y: box.y + fy * box.h };
}

/// Holds one finger at (fx, fy) of the screen for `ms`, as a phone's touch screen sends it.
async function hold(page, cdp, fx, fy, ms, id) {
  const p = await at(page, fx, fy);
  const point = { x: p.x, y: p.y, id, radiusX: 8, radiusY: 8, force: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  const steps = Math.max(1, Math.round(ms / 100));
  for (let i = 0; i < steps; i++) {
    await sleep(ms / steps);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point] });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The paddles: 300 × 300 squares 40 px in from the bottom corners of the 1920 × 1080
// reference screen, 30 px up (content/race/race_hud.cpp); their middles, as fractions.
const BRAKE = [(40 + 150) / 1920, 1 - (30 + 150) / 1080];
const THROTTLE = [1 - (40 + 150) / 1920, 1 - (30 + 150) / 1080];
// The language window's Continue button (content/boot/boot_scene.cpp): 220 px below the
// middle of the screen.
const CONTINUE = [0.5, (540 + 220) / 1080];

// --- sizes ---------------------------------------------------------------------------
function sizes() {
  const out = {};
  let raw = 0, gz = 0, br = 0;
  for (const f of ['hillvex.wasm', 'hillvex.data', 'hillvex.js', 'hillvex.worker.js', 'index.html']) {
    const data = fs.readFileSync(path.join(www, f));
    const g = zlib.gzipSync(data, { level: 9 }).length;
    const b = zlib.brotliCompressSync(data, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_LGWIN]: 24 },
    }).length;
    out[f] = { raw: data.length, gzip: g, brotli: b };
    raw += data.length; gz += g; br += b;
  }
  out.total = { raw, gzip: gz, brotli: br };
  return out;
}
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

// --- the run ---------------------------------------------------------------------------
async function main() {
  if (!fs.existsSync(path.join(www, 'hillvex.wasm'))) {
    console.error('no browser build in build-web/www: run tools/web/build.sh first');
    return 2;
  }
  const chromium = findChromium();
  const { server, url } = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hillvex-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic',
    // WebGL on the CPU (SwiftShader): there is no GPU here.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // Frames keep coming while the page is not in front.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--autoplay-policy=no-user-gesture-required',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile, args,
    ignoreDefaultArgs: ['--enable-automation'], protocolTimeout: 600000,
  });
  const figures = { sizes: sizes() };
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720, hasTouch: true, isMobile: false });
    const cdp = await page.createCDPSession();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => {
      if (process.env.HILLVEX_WEB_TEST_VERBOSE) console.log('  page:', m.text());
    });

    // 1. The autopilot wins level 0.
    console.log(`Chromium ${await browser.version()} at ${chromium}; page ${url}`);
    const t0 = Date.now();
    await page.goto(`${url}?level=0&autopilot`, { waitUntil: 'load' });
    check(await page.evaluate(() => window.crossOriginIsolated), 'the page is cross-origin isolated (threads allowed)');
    let liveAt = null, raceShot = false, sample = null;
    const won = await waitFor(page, 420, (r) => r.panel === 'win', async (r) => {

      if (r.state === 'live' && !liveAt) liveAt = { t: Date.now(), frames: r.frames, busy: r.frameSeconds };
      if (liveAt && !sample && Date.now() - liveAt.t > 10000) {
        sample = {
          fps: (r.frames - liveAt.frames) / ((Date.now() - liveAt.t) / 1000),
          frameMs: (1000 * (r.frameSeconds - liveAt.busy)) / (r.frames - liveAt.frames),
        };
      }
      if (liveAt && !raceShot && Date.now() - liveAt.t > 20000) {
        raceShot = true;
        await page.screenshot({ path: path.join(shots, 'web_race.png') });
      }
    });
    if (!check(won, 'the autopilot reached the win panel of level 0')) {
      console.log('last report:', JSON.stringify(await report(page)));
      return 1;
    }
    console.log(`     after ${((Date.now() - t0) / 1000).toFixed(1)} s: state ${won.state}, ` +
      `distance ${won.distance} m, ${won.stars} stars, coins ${won.coins}`);
    if (sample) {
      figures.raceFps = sample.fps;
      figures.raceFrameMs = sample.frameMs;
      console.log(`     race: ${sample.fps.toFixed(1)} frames per second, ` +
        `${sample.frameMs.toFixed(2)} ms of game work per frame`);
    }
    // The win panel, once the reward video the autopilot asked for has played.
    await sleep(8000);
    await page.screenshot({ path: path.join(shots, 'web_win.png') });
    // The win's keys were committed within a frame of being set, and each commit starts a
    // copy to IndexedDB: once no copy is running or waiting, the win is in IndexedDB.
    const afterWin = await report(page);
    let idle = false;
    for (let i = 0; i < 40 && !idle; i++) {
      idle = await page.evaluate(() => Module.hillvexPersistIdle() && Module.hillvexPersisted > 0);
      if (!idle) await sleep(250);
    }
    check(idle, `the store's commits were copied to IndexedDB (${await persistedCount(page)} copies)`);
    const saved = afterWin.prefs.int;

    // 2. Reload: the first launch of the app from its boot scene asks for the language;
    // a tap on Continue goes on to the menu, and the won race is still there.
    await page.goto(url, { waitUntil: 'load' });
    const boot = await waitFor(page, 60, (r) => r.scene === 'Boot' && r.frames > 30);
    if (check(boot, 'after a reload the boot scene shows the language window')) {
      await sleep(1500);
      await page.screenshot({ path: path.join(shots, 'web_language.png') });
      await hold(page, cdp, CONTINUE[0], CONTINUE[1], 150, 7);
    }
    const menu = await waitFor(page, 60, (r) => r.scene === 'MainMenu');
    if (check(menu, 'a tap on Continue brought the main menu')) {
      const kept = menu.prefs.int;
      // The stars and the unlocked next level as won; the coins at least as won (the
      // menu may pay a first-day bonus on top).
      const keys = ['0_0_StarCount', 'First_Race_End', 'SelectedLevel10'];
      const same = keys.every((k) => kept[k] === saved[k]) && kept.Coins >= saved.Coins;
      check(same && saved['0_0_StarCount'] === 3, 'the progress is kept: ' +
        [...keys, 'Coins'].map((k) => `${k}=${kept[k]} (was ${saved[k]})`).join(', '));
      await sleep(3000);
      await page.screenshot({ path: path.join(shots, 'web_menu.png') });
    }
    // Time to the menu: page load to the menu scene's log line, the language known.
    const t1 = Date.now();
    const menuLine = new Promise((resolve) => {
      const f = (m) => {
        if (m.text().includes('Scene loaded: MainMenu')) {
          page.off('console', f);
          resolve(Date.now());
        }
      };
      page.on('console', f);
    });
    await page.goto(`${url}?verbose`, { waitUntil: 'load' });  // --verbose: the debug log lines
    const menuAt = await Promise.race([menuLine, sleep(60000).then(() => null)]);
    if (check(menuAt, 'a second reload went straight to the menu')) {
      figures.menuSeconds = (menuAt - t1) / 1000;
      console.log(`     ${figures.menuSeconds.toFixed(2)} s from the reload to the menu`);
    }

    // 3. Touch: a race of level 0 driven by the paddles.
    await page.goto(`${url}?level=0`, { waitUntil: 'load' });
    const live = await waitFor(page, 120, (r) => r.state === 'live');
    if (check(live, 'a race of level 0 without the autopilot started')) {
      await sleep(1500);  // the car settles on the road after the start drop
      const rest = await report(page);
      await sleep(1000);
      const still = await report(page);
      check(Math.abs(still.position.x - rest.position.x) < 0.5,
        `untouched, the car stays put (x ${rest.position.x.toFixed(2)} → ${still.position.x.toFixed(2)})`);
      const shot = hold(page, cdp, THROTTLE[0], THROTTLE[1], 3000, 1);
      await sleep(2000);
      await page.screenshot({ path: path.join(shots, 'web_touch.png') });
      await shot;
      const drove = await report(page);
      check(drove.position.x > still.position.x + 5,
        `holding the throttle paddle drove the car forward (x ${still.position.x.toFixed(2)} → ${drove.position.x.toFixed(2)})`);
      // The brake: from rolling forward to stopped and backing up.
      const speed = async () => {
        const a = await report(page);
        await sleep(400);
        const b = await report(page);
        return (b.position.x - a.position.x) / Math.max(1e-3, b.gameSeconds - a.gameSeconds);
      };
      const before = await speed();
      const braking = hold(page, cdp, BRAKE[0], BRAKE[1], 3000, 2);
      await sleep(2400);
      const during = await speed();
      await braking;
      check(during < before - 2,
        `holding the brake paddle slowed and backed the car (${before.toFixed(1)} m/s → ${during.toFixed(1)} m/s)`);
    }
    check(errors.length === 0, `no errors on the page${errors.length ? ': ' + errors.join(' | ') : ''}`);
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  const s = figures.sizes;
  console.log('\nDownload (raw / gzip -9 / brotli -11):');
  for (const [f, v] of Object.entries(s))
    console.log(`  ${f.padEnd(18)} ${mb(v.raw).padStart(10)} ${mb(v.gzip).padStart(10)} ${mb(v.brotli).padStart(10)}`);
  check(s.total.gzip <= 25e6, `the compressed download is at most 25 MB (gzip ${mb(s.total.gzip)})`);
  fs.writeFileSync(path.join(shots, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`\nScreenshots and figures.json in ${shots}`);
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => {
  console.error(e);
  process.exit(1);
});
