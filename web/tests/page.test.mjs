// The web build in Debian's chromium, headless on SwiftShader, driven as a phone: the page served by the
// URL in THAW_SITE_URL (web/tests/run.sh serves build/web/site with thaw-backend serve --web).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { readPng } from './png.mjs';

const site = process.env.THAW_SITE_URL;
if (!site) throw new Error('THAW_SITE_URL must name the page to test');
const phone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// A browser of its own for each test, with a fresh profile (so a fresh IndexedDB) unless one is given.
async function openBrowser(profile) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
    '--no-first-run', '--no-default-browser-check'];
  // Chromium refuses to run as root inside its sandbox; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.THAW_CHROMIUM || '/usr/bin/chromium', headless: true,
    args, userDataDir: profile });
}

// The page as a phone shows it, with every console line and page error kept.
async function openGame(browser) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const lines = [];
  const faults = [];
  page.on('console', (message) => {
    lines.push(message.text());
    if (message.type() === 'error' || message.type() === 'warn' || message.type() === 'warning')
      faults.push(`${message.type()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => faults.push(`page error: ${error.message}`));
  await page.goto(site, { waitUntil: 'load' });
  // One session for every touch: the browser ties a touch's moves and end to the session that began it.
  const session = await page.createCDPSession();
  return { page, session, lines, faults };
}

// Waits for the game to log a line that ends with `state` ("2.016667 s: PlayState (level 1)").
async function waitForState(game, state, seconds = 20) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    if (game.lines.some((line) => line.endsWith(`s: ${state}`))) return;
    if (Date.now() > deadline) assert.fail(`no ${state} within ${seconds} s; the game logged:\n${game.lines.join('\n')}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function screenshot(page) {
  return readPng(await page.screenshot({ type: 'png' }));
}

// The pixels of a picture that pass `test`, in a box of fractions of its width and height.
function countWhere(picture, box, test) {
  let count = 0;
  const [left, top, right, bottom] = [box[0] * picture.width, box[1] * picture.height, box[2] * picture.width,
    box[3] * picture.height].map(Math.round);
  for (let y = top; y < bottom; ++y)
    for (let x = left; x < right; ++x) {
      const at = (y * picture.width + x) * 4;
      if (test(picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2])) ++count;
    }
  return count;
}

const isOrange = (r, g, b) => r > 220 && g > 100 && g < 170 && b < 90;
const isWhite = (r, g, b) => r > 240 && g > 240 && b > 240;
const isSky = (r, g, b) => b > 200 && b > r + 20 && g > r;

// The centre of the orange in the lower third of the picture (the title's Play button; a hot tile on the
// board is orange too), in CSS pixels of the page.
function orangeCentre(picture) {
  let x = 0;
  let y = 0;
  let count = 0;
  for (let at = Math.floor(picture.height * 0.66) * picture.width; at < picture.width * picture.height; ++at) {
    const p = picture.pixels;
    if (isOrange(p[at * 4], p[at * 4 + 1], p[at * 4 + 2])) {
      x += at % picture.width;
      y += Math.floor(at / picture.width);
      ++count;
    }
  }
  assert.ok(count > 0, 'no orange Play button on the screen');
  return { x: x / count / phone.deviceScaleFactor, y: y / count / phone.deviceScaleFactor };
}

async function touch(game, type, points) {
  await game.session.send('Input.dispatchTouchEvent',
    { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 1 })) });
}

async function tap(game, point) {
  await touch(game, 'touchStart', [point]);
  await new Promise((resolve) => setTimeout(resolve, 60));
  await touch(game, 'touchEnd', []);
}

// A finger drawn 80 CSS pixels along (dx, dy) from below the board, in eight moves.
async function swipe(game, dx, dy) {
  const start = { x: phone.width * 0.5, y: phone.height * 0.88 };
  await touch(game, 'touchStart', [start]);
  for (let step = 1; step <= 8; ++step) {
    await new Promise((resolve) => setTimeout(resolve, 20));
    await touch(game, 'touchMove', [{ x: start.x + (dx * step) / 8, y: start.y + (dy * step) / 8 }]);
  }
  await touch(game, 'touchEnd', []);
}

test('the title draws: the sky above, the name in white ink, the orange Play button below the board', async () => {
  const browser = await openBrowser();
  try {
    const game = await openGame(browser);
    await waitForState(game, 'TitleState');
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const picture = await screenshot(game.page);
    assert.equal(picture.width, phone.width * phone.deviceScaleFactor, 'the canvas is drawn at the pixel ratio');
    const band = (box) => (box[2] - box[0]) * (box[3] - box[1]) * picture.width * picture.height;
    const skyTop = [0, 0, 1, 0.1];
    assert.ok(countWhere(picture, skyTop, isSky) > 0.9 * band(skyTop), 'sky at the top');
    assert.ok(countWhere(picture, [0.15, 0.15, 0.85, 0.3], isWhite) > 2000, 'the title in white ink');
    assert.equal(countWhere(picture, [0, 0, 1, 0.33], isOrange), 0, 'nothing orange about the title');
    const button = orangeCentre(picture);
    assert.ok(Math.abs(button.x - phone.width / 2) < phone.width * 0.05, `the Play button centred (${button.x})`);
    assert.ok(button.y > phone.height * 0.66 && button.y < phone.height * 0.9, `the Play button low (${button.y})`);
    assert.deepEqual(game.faults, []);
  } finally {
    await browser.close();
  }
});

test('touches play level 1 to its level-complete screen, and a reload finds it won with its cherries', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'thaw-browser-'));
  try {
    let browser = await openBrowser(profile);
    try {
      const game = await openGame(browser);
      await waitForState(game, 'TitleState');
      await new Promise((resolve) => setTimeout(resolve, 1500));
      await tap(game, orangeCentre(await screenshot(game.page)));
      await waitForState(game, 'PlayState (level 1)');
      await new Promise((resolve) => setTimeout(resolve, 1000));
      await swipe(game, 80, -80);  // Right: up-right on the screen
      await new Promise((resolve) => setTimeout(resolve, 1200));
      await swipe(game, 80, 80);  // Down: down-right
      await waitForState(game, 'LevelCompleteState');
      // The win is in IndexedDB once the page has synced after the save.
      await new Promise((resolve) => setTimeout(resolve, 1500));
      assert.deepEqual(game.faults, []);
    } finally {
      await browser.close();
    }
    browser = await openBrowser(profile);
    try {
      const game = await openGame(browser);
      await waitForState(game, 'TitleState');
      // The player's store as the reloaded page read it back from IndexedDB: level 1 won (state 4) with
      // its three cherries.
      const stored = await game.page.evaluate(() => ['/data/backend.sqlite3', '/data/backend.sqlite3-wal']
        .filter((file) => FS.analyzePath(file).exists)
        .map((file) => new TextDecoder('latin1').decode(FS.readFile(file))).join(''));
      assert.match(stored, /"id":0,"state":4,"collectableCount":3/);
      assert.deepEqual(game.faults, []);
    } finally {
      await browser.close();
    }
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
});
