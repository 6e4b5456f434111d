// The page served by thaw-backend serve --web, where it plays on that server: a win reaches the server's
// store, and a win made while the server is down reaches it once the server is back. THAW_BACKEND names
// the thaw-backend executable, THAW_SITE the site folder (web/tests/run.sh gives both).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { dataFile, openBrowser, openGame, pause, waitForState, winLevelOne } from './game-page.mjs';

const backend = process.env.THAW_BACKEND;
const site = process.env.THAW_SITE;
if (!backend || !site) throw new Error('THAW_BACKEND and THAW_SITE must name thaw-backend and the site folder');
const assets = resolve(site, '../../../assets');
const help = spawnSync(backend, ['serve', '--help'], { encoding: 'utf8' });
const servesSites = `${help.stdout}${help.stderr}`.includes('--web');

function freePort() {
  return new Promise((done) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

// thaw-backend on `port`, keeping its store in `data`, once it answers.
async function startServer(port, data) {
  const server = spawn(backend, ['serve', '--port', String(port), '--data', data, '--assets', assets, '--web', site],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  server.log = '';
  server.stdout.on('data', (chunk) => { server.log += chunk; });
  server.stderr.on('data', (chunk) => { server.log += chunk; });
  for (let tries = 0; tries < 100; ++tries) {
    try {
      if ((await fetch(`http://127.0.0.1:${port}/healthz`)).ok) return server;
    } catch (error) { /* not up yet */ }
    await pause(0.1);
  }
  server.kill();
  assert.fail(`thaw-backend did not start:\n${server.log}`);
}

async function stopServer(server) {
  const gone = new Promise((done) => server.once('exit', done));
  server.kill();
  await gone;
}

// The player's ProgressionData as the server stores it, read through the API as the page's device.
async function storedProgress(port, deviceId) {
  const call = async (path, body, ticket) => {
    const reply = await fetch(`http://127.0.0.1:${port}${path}`, { method: 'POST', body: JSON.stringify(body),
      headers: { 'Content-Type': 'application/json', ...(ticket ? { Authorization: `Bearer ${ticket}` } : {}) } });
    assert.equal(reply.status, 200, path);
    return reply.json();
  };
  const login = await call('/v1/login/custom-id', { customId: deviceId });
  const data = await call('/v1/player/data/get', { keys: ['ProgressionData'] }, login.sessionTicket);
  return data.data.ProgressionData ? data.data.ProgressionData.value : '';
}

const won = /"id":0,"state":4,"collectableCount":3/;

test('a win on the page reaches the store of the server that serves it', { skip: !servesSites && 'thaw-backend cannot serve a site yet' }, async () => {
  const data = mkdtempSync(join(tmpdir(), 'thaw-server-'));
  const port = await freePort();
  const server = await startServer(port, data);
  const browser = await openBrowser();
  try {
    const game = await openGame(browser, `http://127.0.0.1:${port}/`);
    await waitForState(game, 'TitleState');
    assert.ok(game.lines.some((line) => line.includes(`Playing on the game server at http://127.0.0.1:${port}`)),
      game.lines.join('\n'));
    await winLevelOne(game);
    await pause(1.5);
    assert.match(await storedProgress(port, (await dataFile(game, 'device_id')).trim()), won);
    assert.deepEqual(game.faults, []);
  } finally {
    await browser.close();
    await stopServer(server);
    rmSync(data, { recursive: true, force: true });
  }
});

test('a win made while the server is down reaches it once it is back, and leaves the outbox',
  { skip: !servesSites && 'thaw-backend cannot serve a site yet' }, async () => {
    const data = mkdtempSync(join(tmpdir(), 'thaw-server-'));
    const port = await freePort();
    let server = await startServer(port, data);
    const browser = await openBrowser();
    try {
      const game = await openGame(browser, `http://127.0.0.1:${port}/`);
      await waitForState(game, 'TitleState');
      await stopServer(server);
      server = null;
      await winLevelOne(game);
      await pause(1);
      assert.match(await dataFile(game, 'outbox.json'), /ProgressionData/, 'the win waits in the outbox');
      server = await startServer(port, data);
      const deviceId = (await dataFile(game, 'device_id')).trim();
      // The outbox tries again after waits of 1, 2, 4 ... game seconds.
      for (let tries = 0; tries < 40 && !won.test(await storedProgress(port, deviceId)); ++tries) await pause(0.5);
      assert.match(await storedProgress(port, deviceId), won);
      let left = await dataFile(game, 'outbox.json');
      for (let tries = 0; tries < 40 && /ProgressionData/.test(left); ++tries) {
        await pause(0.5);
        left = await dataFile(game, 'outbox.json');
      }
      assert.doesNotMatch(left, /ProgressionData/, 'nothing left to send again');
      // While the server was down, the browser's refused requests and the game's word of the kept change
      // are what should be said; nothing else.
      assert.deepEqual(game.faults.filter((fault) => !fault.includes('could not be reached') &&
        !fault.includes('net::ERR_CONNECTION_REFUSED')), []);
    } finally {
      await browser.close();
      if (server) await stopServer(server);
      rmSync(data, { recursive: true, force: true });
    }
  });
