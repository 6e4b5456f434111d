// The web build measured in Debian's chromium, headless on SwiftShader, limited to two cores: the bytes a
// player downloads (gzipped), the time from navigation to the first drawn frame (cold, then warm from the
// service worker's cache), frames a second on the title and in level 1 at 720 x 1280, and the page's
// memory after a level. Prints one line per figure.
//
//   node bench/web/page-bench.mjs URL SITE_DIR      (tools/bench-web.sh serves the site and runs this on
//                                                   two cores, as a mid-range phone gives a page)
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';

// The browser driver the web build pins, in web/node_modules.
const puppeteer = createRequire(new URL('../../web/package.json', import.meta.url))('puppeteer-core');

const [url, siteDir] = process.argv.slice(2);
const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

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
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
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

// Frames the page drew in `seconds`, counted by requestAnimationFrame.
async function framesPerSecond(page, seconds) {
  return page.evaluate((span) => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const count = (now) => {
      ++frames;
      if (now - start < span * 1000) requestAnimationFrame(count);
      else done(frames / ((now - start) / 1000));
    };
    requestAnimationFrame(count);
  }), seconds);
}

try {
  let browser = await launch();
  let game = await open(browser);
  console.log(`first frame, cold: ${game.firstFrame.toFixed(0)} ms after navigation`);
  await pause(3);
  console.log(`frames a second, title: ${(await framesPerSecond(game.page, 5)).toFixed(1)}`);
  // Play: the title's Play button is the orange near the bottom, at the middle.
  const session = await game.page.createCDPSession();
  await session.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: 360, y: 940, button: 'left', clickCount: 1 });
  await session.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: 360, y: 940, button: 'left', clickCount: 1 });
  for (let tries = 0; tries < 100 && !game.lines.some((line) => line.includes('PlayState')); ++tries) await pause(0.1);
  await pause(1);
  console.log(`frames a second, level 1: ${(await framesPerSecond(game.page, 5)).toFixed(1)}`);
  const memory = await game.page.evaluate(() => ({ heap: HEAP8.length, js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
  console.log(`memory in level 1: wasm heap ${(memory.heap / 1048576).toFixed(1)} MB, JavaScript heap ${(memory.js / 1048576).toFixed(1)} MB`);
  await browser.close();

  browser = await launch();
  game = await open(browser);
  console.log(`first frame, warm (service worker): ${game.firstFrame.toFixed(0)} ms after navigation`);
  await browser.close();
} finally {
  rmSync(profile, { recursive: true, force: true });
}
