// The page on a static host, where it plays on the game's own backend and keeps the player's data in
// IndexedDB: the URL in THAW_SITE_URL (web/tests/run.sh serves build/web/site).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { countWhere, dataFile, isOrange, isSky, isWhite, openBrowser, openGame, orangeCentre, pause, phone, screenshot,
  tap, waitForState, winLevelOne } from './game-page.mjs';

const site = process.env.THAW_SITE_URL;
if (!site) throw new Error('THAW_SITE_URL must name the page to test');

test('the title draws: the sky above, the name in white ink, the orange Play button below the board', async () => {
  const browser = await openBrowser();
  try {
    const game = await openGame(browser, site);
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
      const game = await openGame(browser, site);
      await winLevelOne(game);
      // The win is in IndexedDB once the page has synced after the save.
      await new Promise((resolve) => setTimeout(resolve, 1500));
      assert.deepEqual(game.faults, []);
    } finally {
      await browser.close();
    }
    browser = await openBrowser(profile);
    try {
      const game = await openGame(browser, site);
      await waitForState(game, 'TitleState');
      // The player's store as the reloaded page read it back from IndexedDB: level 1 won (state 4) with
      // its three cherries.
      const stored = (await dataFile(game, 'backend.sqlite3')) + (await dataFile(game, 'backend.sqlite3-wal'));
      assert.match(stored, /"id":0,"state":4,"collectableCount":3/);
      assert.deepEqual(game.faults, []);
    } finally {
      await browser.close();
    }
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
});

test('the back button and Escape open the main menu from a level, and turning the phone lays the page out again',
  async () => {
    const browser = await openBrowser();
    try {
      for (const press of ['back button', 'Escape']) {
        const game = await openGame(browser, site);
        await waitForState(game, 'TitleState');
        await pause(1.5);
        await tap(game, orangeCentre(await screenshot(game.page)));
        await waitForState(game, 'PlayState (level 1)');
        await pause(1);
        // The phone's back button is the page's history going back.
        if (press === 'back button') await game.page.evaluate(() => history.back());
        else await game.page.keyboard.press('Escape');
        await waitForState(game, 'MainMenuState');
        if (press === 'back button') {
          await game.page.setViewport({ ...phone, width: phone.height, height: phone.width });
          await pause(1);
          const canvas = await game.page.evaluate(() =>
            [document.getElementById('canvas').width, document.getElementById('canvas').height]);
          // SwiftShader draws in software, where the page draws one pixel per CSS pixel and the browser scales
          // the canvas up to the device's.
          assert.deepEqual(canvas, [phone.height, phone.width]);
          const picture = await screenshot(game.page);
          assert.equal(picture.width, phone.height * phone.deviceScaleFactor);
          // Drawn again at the new size: the main menu's orange Play button in the middle third (sized, as
          // the whole interface is, by the screen's shorter side).
          assert.ok(countWhere(picture, [0.33, 0, 0.9, 1], isOrange) > 0.005 * picture.width * picture.height,
            'the main menu drawn');
        }
        assert.deepEqual(game.faults, [], press);
        await game.page.close();
      }
    } finally {
      await browser.close();
    }
  });
