// The headless core under node plays on a game server (thaw-sim.js --server) as the native thaw-sim does:
// the same scenario on a fresh thaw-backend each prints the same lines, and a server that is not there is
// the same failure on both. THAW_BACKEND names thaw-backend, THAW_NATIVE the native build (run.sh gives
// both), THAW_NODE_SIM the node build's thaw-sim.js.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const backend = process.env.THAW_BACKEND;
const native = process.env.THAW_NATIVE;
const nodeSim = process.env.THAW_NODE_SIM;
if (!backend || !native || !nodeSim)
  throw new Error('THAW_BACKEND, THAW_NATIVE and THAW_NODE_SIM must name thaw-backend, the native build and thaw-sim.js');
const assets = resolve(nodeSim, '../../../../../assets');
const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

function freePort() {
  return new Promise((done) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

// A fresh thaw-backend on a free port, its store in `data`, once it answers.
async function startServer(data) {
  const port = await freePort();
  const server = spawn(backend, ['serve', '--port', String(port), '--data', data, '--assets', assets],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  server.log = '';
  server.stdout.on('data', (chunk) => { server.log += chunk; });
  server.stderr.on('data', (chunk) => { server.log += chunk; });
  server.url = `http://127.0.0.1:${port}`;
  for (let tries = 0; tries < 100; ++tries) {
    try {
      if ((await fetch(`${server.url}/healthz`)).ok) return server;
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

// One simulator's run of `scenario` on `url`, with a data folder of its own: its status and its lines.
function simulate(command, args, url, scenario, work) {
  const data = mkdtempSync(join(work, 'data-'));
  const run = spawnSync(command, [...args, '--data', data, '--server', url, scenario],
    { encoding: 'utf8', timeout: 120000 });
  return { status: run.status, lines: run.stdout, messages: run.stderr };
}

test('thaw-sim under node plays on a game server as the native one does', async () => {
  const work = mkdtempSync(join(tmpdir(), 'thaw-sim-server-'));
  try {
    // On a server, level 1 won by its best play; with none, the game meets its no-connection notice.
    const won = join(work, 'level-1.json');
    writeFileSync(won, spawnSync(join(native, 'src/app/thaw-levels'), ['solve', '0', '--json'], { encoding: 'utf8' }).stdout);
    const offline = join(work, 'offline.json');
    writeFileSync(offline, JSON.stringify({ steps: [{ until: 'NoConnectionState', timeout: 10 }, { wait: 1 }] }));
    const closed = `http://127.0.0.1:${await freePort()}`;
    for (const where of ['a fresh server', 'no server at all']) {
      const runs = [];
      for (const [command, args] of [[join(native, 'src/app/thaw-sim'), []], ['node', ['--no-experimental-fetch', nodeSim]]]) {
        // A server of its own for each, so that both start from the same empty store.
        const server = where === 'a fresh server' ? await startServer(mkdtempSync(join(work, 'store-'))) : null;
        try {
          runs.push(simulate(command, args, server ? server.url : closed, server ? won : offline, work));
        } finally {
          if (server) await stopServer(server);
        }
      }
      const [nativeRun, nodeRun] = runs;
      assert.equal(nativeRun.status, 0, `${where}: the native thaw-sim failed:\n${nativeRun.messages}`);
      if (where === 'a fresh server') {
        assert.match(nativeRun.lines, /LevelCompleteState/);
        assert.match(nativeRun.lines, /\\"state\\":4/, 'the win stored on the server');
      }
      assert.equal(nodeRun.status, nativeRun.status, `${where}: ${nodeRun.messages}`);
      assert.equal(nodeRun.lines, nativeRun.lines, where);
      assert.equal(nodeRun.messages, nativeRun.messages, where);
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});
