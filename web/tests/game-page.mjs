// The web build's page in Debian's chromium, headless on SwiftShader, held as a phone: what the browser
// tests share.
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';
import { readPng } from './png.mjs';

export const phone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// A browser of its own for each test, with a fresh profile (so a fresh IndexedDB) unless one is given.
export async function openBrowser(profile) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
    '--no-first-run', '--no-default-browser-check'];
  // Chromium refuses to run as root inside its sandbox; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.THAW_CHROMIUM || '/usr/bin/chromium', headless: true,
    args, userDataDir: profile });
}

// The page as a phone shows it, with every console line and page error kept.
export async function openGame(browser, site) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const lines = [];
  const faults = [];
  page.on('console', (message) => {
    lines.push(message.text());
    // The page asks whether a game server serves it (GET /healthz); a static host's 404 is its answer.
    const asked = (message.location().url || '').endsWith('/healthz');
    if ((message.type() === 'error' || message.type() === 'warn' || message.type() === 'warning') && !asked)
      faults.push(`${message.type()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => faults.push(`page error: ${error.message}`));
  await page.goto(site, { waitUntil: 'load' });
  // One session for every touch: the browser ties a touch's moves and end to the session that began it.
  const session = await page.createCDPSession();
  return { page, session, lines, faults };
}

// Waits for the game to log a line that ends with `state` ("2.016667 s: PlayState (level 1)").
// Only lines from the `after`-th on count, for a state the game has been in before.
export async function waitForState(game, state, seconds = 20, after = 0) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    if (game.lines.slice(after).some((line) => line.endsWith(`s: ${state}`))) return;
    if (Date.now() > deadline) assert.fail(`no ${state} within ${seconds} s; the game logged:\n${game.lines.join('\n')}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export async function screenshot(page) {
  return readPng(await page.screenshot({ type: 'png' }));
}

// The pixels of a picture that pass `test`, in a box of fractions of its width and height.
export function countWhere(picture, box, test) {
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

export const isOrange = (r, g, b) => r > 220 && g > 100 && g < 170 && b < 90;
export const isWhite = (r, g, b) => r > 240 && g > 240 && b > 240;
export const isSky = (r, g, b) => b > 200 && b > r + 20 && g > r;

// The centre of the orange in the lower third of the picture (the title's Play button; a hot tile on the
// board is orange too), in CSS pixels of the page.
export function orangeCentre(picture) {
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

export async function touch(game, type, points) {
  await game.session.send('Input.dispatchTouchEvent',
    { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 1 })) });
}

export async function tap(game, point) {
  await touch(game, 'touchStart', [point]);
  await new Promise((resolve) => setTimeout(resolve, 60));
  await touch(game, 'touchEnd', []);
}

// A finger drawn 80 CSS pixels along (dx, dy) from below the board, in eight moves.
export async function swipe(game, dx, dy) {
  const start = { x: phone.width * 0.5, y: phone.height * 0.88 };
  await touch(game, 'touchStart', [start]);
  for (let step = 1; step <= 8; ++step) {
    await new Promise((resolve) => setTimeout(resolve, 20));
    await touch(game, 'touchMove', [{ x: start.x + (dx * step) / 8, y: start.y + (dy * step) / 8 }]);
  }
  await touch(game, 'touchEnd', []);
}

export const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

// From the title to level 1's level-complete screen, by touches alone: Play, then its two slides.
export async function winLevelOne(game) {
  await waitForState(game, 'TitleState');
  await pause(1.5);
  await tap(game, orangeCentre(await screenshot(game.page)));
  await waitForState(game, 'PlayState (level 1)');
  await pause(1);
  await swipe(game, 80, -80);  // Right: up-right on the screen
  await pause(1.2);
  await swipe(game, 80, 80);  // Down: down-right
  await waitForState(game, 'LevelCompleteState');
}

// What the page keeps in /data: a file's text, empty when it is not there.
export async function dataFile(game, name) {
  return game.page.evaluate((file) => (FS.analyzePath(file).exists
    ? new TextDecoder('latin1').decode(FS.readFile(file)) : ''), '/data/' + name);
}
