// The web build measured in Debian's chromium, headless on SwiftShader, limited to two cores: the bytes a
// player downloads (gzipped), the time from navigation to the first drawn frame (cold, then warm from the
// service worker's cache), frames a second on the title, in level 1 and in the level with the most zeros at
// 720 x 1280, and the page's memory after playing the first ten levels by their best play. Prints one line
// per figure.
//
//   node bench/web/page-bench.mjs URL SITE_DIR PLAYS [BUSIEST]
//
// PLAYS is a JSON file of the first ten levels' best plays (the steps of `thaw-levels solve N --json`, from
// the first stroke on); BUSIEST the number of the level with the most zeros (80 unless given).
// tools/bench-web.sh writes PLAYS, serves the site and runs this on two cores, as a mid-range phone gives
// a page.
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';

// The browser driver the web build pins, in web/node_modules.
const puppeteer = createRequire(new URL('../../web/package.json', import.meta.url))('puppeteer-core');

const [url, siteDir, playsFile, busiestArgument] = process.argv.slice(2);
const plays = JSON.parse(readFileSync(playsFile, 'utf8'));
const busiest = Number(busiestArgument || 80);
const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));
const megabytes = (bytes) => (bytes / 1048576).toFixed(1);

function siteFiles(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? siteFiles(path) : [path];
  });
}

let raw = 0;
let gzipped = 0;
for (const file of siteFiles(siteDir)) {
  const bytes = readFileSync(file);
  raw += bytes.length;
  gzipped += gzipSync(bytes, { level: 9 }).length;
  if (/\.(wasm|data|js)$/.test(file))
    console.log(`bytes ${file.slice(siteDir.length + 1)}: ${bytes.length} raw, ${gzipSync(bytes, { level: 9 }).length} gzipped`);
}
console.log(`bytes, the whole site: ${raw} raw, ${gzipped} gzipped`);

const profile = mkdtempSync(join(tmpdir(), 'thaw-bench-'));
const launch = () => puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--enable-precise-memory-info',
    '--no-first-run', ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
  headless: true, userDataDir: profile,
});

async function open(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 720, height: 1280, deviceScaleFactor: 1 });
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.thawFirstFrameAt !== undefined', { timeout: 60000 });
  return { page, lines, firstFrame: await page.evaluate('window.thawFirstFrameAt') };
}

// Waits for the game to log that it entered `state` ("12.5 s: PlayState (level 2)"), counting only the
// lines logged from `after` on.
async function waitForState(game, state, after, seconds = 20) {
  for (const deadline = Date.now() + seconds * 1000; Date.now() < deadline; await pause(0.05))
    if (game.lines.slice(after).some((line) => line.endsWith(`s: ${state}`))) return;
  throw new Error(`no ${state} within ${seconds} s; the page logged:\n${game.lines.slice(after).join('\n')}`);
}

// Opens the door into level `number` from the title or the main menu, through the page's bench hook.
async function enterLevel(game, number) {
  const after = game.lines.length;
  if (!(await game.page.evaluate((level) => Module._thaw_bench_enter_level(level), number)))
    throw new Error(`the page did not enter level ${number}:\n${game.lines.slice(after).join('\n')}`);
  return after;
}

// Frames the page drew in `seconds`, counted by requestAnimationFrame, and the slowest frame's time.
async function framesPerSecond(page, seconds) {
  return page.evaluate((span) => new Promise((done) => {
    let frames = 0;
    let slowest = 0;
    const start = performance.now();
    let last = start;
    const count = (now) => {
      ++frames;
      slowest = Math.max(slowest, now - last);
      last = now;
      if (now - start < span * 1000) requestAnimationFrame(count);
      else done(`${(frames / ((now - start) / 1000)).toFixed(1)} (slowest frame ${slowest.toFixed(0)} ms)`);
    };
    requestAnimationFrame(count);
  }), seconds);
}

// The slides of a level's best play, as the arrow keys make them (Up: up-left on the screen, Right:
// up-right, Down: down-right, Left: down-left), with the game seconds between them.
async function playBest(game, steps) {
  for (const step of steps) {
    if (step.swipe) await game.page.keyboard.press(`Arrow${step.swipe}`);
    else if (step.wait) await pause(step.wait);
  }
}

// The renderer's and the GPU's processes of the browser (SwiftShader draws in the GPU process): their
// resident memory, from /proc.
function browserProcessMemory(browser) {
  const parents = new Map();
  for (const name of readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone */ }
  }
  const root = browser.process().pid;
  const within = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at) ?? 0) if (at === root) return true;
    return false;
  };
  const kinds = { renderer: 0, gpu: 0 };
  for (const pid of parents.keys()) {
    if (!within(pid)) continue;
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const kind = /--type=renderer/.test(command) ? 'renderer' : /--type=gpu-process/.test(command) ? 'gpu' : null;
      const rss = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (kind && rss) kinds[kind] += Number(rss[1]) * 1024;
    } catch { /* gone */ }
  }
  return kinds;
}

async function memory(game, browser, when) {
  const heaps = await game.page.evaluate(() => ({
    wasm: HEAP8.length,
    used: performance.memory ? performance.memory.usedJSHeapSize : 0,
    total: performance.memory ? performance.memory.totalJSHeapSize : 0,
  }));
  const processes = browserProcessMemory(browser);
  console.log(`memory ${when}: wasm heap ${megabytes(heaps.wasm)} MB, JavaScript heap ${megabytes(heaps.used)} MB used of ` +
    `${megabytes(heaps.total)} MB; resident: renderer process ${megabytes(processes.renderer)} MB, GPU process ` +
    `${megabytes(processes.gpu)} MB`);
}

try {
  let browser = await launch();
  let game = await open(browser);
  console.log(`first frame, cold: ${game.firstFrame.toFixed(0)} ms after navigation`);
  await waitForState(game, 'TitleState', 0);
  await pause(3);
  console.log(`frames a second, title: ${await framesPerSecond(game.page, 5)}`);
  await memory(game, browser, 'on the title');

  // The first ten levels by their best play, each level-complete screen's Continue (Enter) leading on.
  let after = await enterLevel(game, 1);
  for (let level = 1; level <= plays.length; ++level) {
    await waitForState(game, `PlayState (level ${level})`, after);
    await pause(1);
    if (level === 1) console.log(`frames a second, level 1: ${await framesPerSecond(game.page, 5)}`);
    after = game.lines.length;
    await playBest(game, plays[level - 1]);
    await waitForState(game, 'LevelCompleteState', after);
    await pause(1.5);
    after = game.lines.length;
    if (level < plays.length) await game.page.keyboard.press('Enter');
  }
  console.log(`played levels 1 to ${plays.length}, each to its level-complete screen`);
  await memory(game, browser, `after ${plays.length} levels`);

  // The level with the most zeros, from the main menu, its zeros waiting to be chosen.
  after = game.lines.length;
  await game.page.keyboard.press('Escape');
  await waitForState(game, 'MainMenuState', after);
  after = await enterLevel(game, busiest);
  await waitForState(game, 'ZeroSelectionState', after);
  await pause(2);
  console.log(`frames a second, level ${busiest}: ${await framesPerSecond(game.page, 5)}`);
  await memory(game, browser, `in level ${busiest}`);
  await browser.close();

  browser = await launch();
  game = await open(browser);
  console.log(`first frame, warm (service worker): ${game.firstFrame.toFixed(0)} ms after navigation`);
  await browser.close();
} finally {
  rmSync(profile, { recursive: true, force: true });
}
