// What the page measurements share (bench/web/page-bench.mjs, bench/web/frame-parts.mjs): Debian's
// chromium, headless on SwiftShader, a page of 720 x 1280 CSS pixels at one device pixel each, the game's
// states from its console, its bench hook into a chosen level, and the frame rate with the processor time
// the browser's processes spend on a frame.
import { readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

// The browser driver the web build pins, in web/node_modules.
const puppeteer = createRequire(new URL('../../web/package.json', import.meta.url))('puppeteer-core');

export const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

export const launch = (profile) => puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--enable-precise-memory-info',
    '--no-first-run', ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
  headless: true, userDataDir: profile,
});

// The game's page at `url`, once it has drawn its first frame; `beforeLoad` runs in the page before any of
// its scripts.
export async function open(browser, url, beforeLoad) {
  const page = await browser.newPage();
  await page.setViewport({ width: 720, height: 1280, deviceScaleFactor: 1 });
  if (beforeLoad) await page.evaluateOnNewDocument(...beforeLoad);
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.thawFirstFrameAt !== undefined', { timeout: 60000 });
  return { page, lines, firstFrame: await page.evaluate('window.thawFirstFrameAt') };
}

// Waits for the game to log that it entered `state` ("12.5 s: PlayState (level 2)"), counting only the
// lines logged from `after` on.
export async function waitForState(game, state, after, seconds = 20) {
  for (const deadline = Date.now() + seconds * 1000; Date.now() < deadline; await pause(0.05))
    if (game.lines.slice(after).some((line) => line.endsWith(`s: ${state}`))) return;
  throw new Error(`no ${state} within ${seconds} s; the page logged:\n${game.lines.slice(after).join('\n')}`);
}

// Opens the door into level `number` from the title or the main menu, through the page's bench hook.
export async function enterLevel(game, number) {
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

// The renderer's and the GPU's processes of the browser (SwiftShader draws in the GPU process): the
// processor time each has used, in milliseconds, and its resident memory, from /proc.
export function browserProcesses(browser) {
  const processes = new Map();
  for (const name of readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      // utime and stime, in clock ticks of 10 ms.
      processes.set(Number(name), { parent: Number(fields[1]), cpu: (Number(fields[11]) + Number(fields[12])) * 10 });
    } catch { /* gone */ }
  }
  const root = browser.process().pid;
  const within = (pid) => {
    for (let at = pid; at > 1; at = processes.get(at)?.parent ?? 0) if (at === root) return true;
    return false;
  };
  const kinds = { renderer: { cpu: 0, resident: 0 }, gpu: { cpu: 0, resident: 0 } };
  for (const [pid, { cpu }] of processes) {
    if (!within(pid)) continue;
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const kind = /--type=renderer/.test(command) ? 'renderer' : /--type=gpu-process/.test(command) ? 'gpu' : null;
      const rss = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (kind) kinds[kind].cpu += cpu;
      if (kind && rss) kinds[kind].resident += Number(rss[1]) * 1024;
    } catch { /* gone */ }
  }
  return kinds;
}

// Frames a second over `seconds`, with the processor time the GPU's and the renderer's processes spent on
// each frame: on a shared machine the frame rate follows the load, the time per frame much less.
export async function measureFrames(game, browser, seconds) {
  const before = browserProcesses(browser);
  const rate = await framesPerSecond(game.page, seconds);
  const after = browserProcesses(browser);
  const frames = Number(rate.split(' ')[0]) * seconds;
  const perFrame = (kind) => ((after[kind].cpu - before[kind].cpu) / frames).toFixed(1);
  return `${rate}; processor time a frame: GPU process ${perFrame('gpu')} ms, renderer ${perFrame('renderer')} ms`;
}

