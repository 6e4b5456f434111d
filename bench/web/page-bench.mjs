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
import { browserProcesses, enterLevel, launch, measureFrames, open, pause, waitForState } from './page-measure.mjs';

const [url, siteDir, playsFile, busiestArgument] = process.argv.slice(2);
const plays = JSON.parse(readFileSync(playsFile, 'utf8'));
const busiest = Number(busiestArgument || 80);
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

// The slides of a level's best play, as the arrow keys make them (Up: up-left on the screen, Right:
// up-right, Down: down-right, Left: down-left), with the game seconds between them.
async function playBest(game, steps) {
  for (const step of steps) {
    if (step.swipe) await game.page.keyboard.press(`Arrow${step.swipe}`);
    else if (step.wait) await pause(step.wait);
  }
}

async function memory(game, browser, when) {
  const heaps = await game.page.evaluate(() => ({
    wasm: HEAP8.length,
    used: performance.memory ? performance.memory.usedJSHeapSize : 0,
    total: performance.memory ? performance.memory.totalJSHeapSize : 0,
  }));
  const processes = browserProcesses(browser);
  console.log(`memory ${when}: wasm heap ${megabytes(heaps.wasm)} MB, JavaScript heap ${megabytes(heaps.used)} MB used of ` +
    `${megabytes(heaps.total)} MB; resident: renderer process ${megabytes(processes.renderer.resident)} MB, GPU process ` +
    `${megabytes(processes.gpu.resident)} MB`);
}

try {
  let browser = await launch(profile);
  let game = await open(browser, url);
  console.log(`first frame, cold: ${game.firstFrame.toFixed(0)} ms after navigation`);
  await waitForState(game, 'TitleState', 0);
  await pause(3);
  console.log(`frames a second, title: ${await measureFrames(game, browser, 5)}`);
  await memory(game, browser, 'on the title');

  // The first ten levels by their best play, each level-complete screen's Continue (Enter) leading on.
  let after = await enterLevel(game, 1);
  for (let level = 1; level <= plays.length; ++level) {
    await waitForState(game, `PlayState (level ${level})`, after);
    await pause(1);
    if (level === 1) console.log(`frames a second, level 1: ${await measureFrames(game, browser, 5)}`);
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
  console.log(`frames a second, level ${busiest}: ${await measureFrames(game, browser, 5)}`);
  await memory(game, browser, `in level ${busiest}`);
  await browser.close();

  browser = await launch(profile);
  game = await open(browser, url);
  console.log(`first frame, warm (service worker): ${game.firstFrame.toFixed(0)} ms after navigation`);
  await browser.close();
} finally {
  rmSync(profile, { recursive: true, force: true });
}
