// Linked into the headless core for node (thaw-sim.js, with --pre-js): a game server's reply waited for, as
// the native simulator waits for each. Node has no blocking HTTP client, so the request goes to a worker
// thread of its own, and the main thread sleeps on a shared flag until the worker has the reply.
// The game's transport finds this as Module.thawWaitForReply; a page has none and fetches without waiting.
Module.thawWaitForReply = (() => {
  const { Worker, MessageChannel, receiveMessageOnPort } = require('worker_threads');
  let port = null;
  let done = null;
  const start = () => {
    const channel = new MessageChannel();
    done = new Int32Array(new SharedArrayBuffer(4));
    const worker = new Worker(`
      const { workerData } = require('worker_threads');
      const { port, done } = workerData;
      const answer = (reply) => {
        port.postMessage(reply);
        Atomics.store(done, 0, 1);
        Atomics.notify(done, 0);
      };
      port.on('message', ({ id, url, headers, body, timeoutMs }) => {
        let settled = false;
        const settle = (reply) => { if (!settled) { settled = true; answer({ id, ...reply }); } };
        try {
          const client = require(url.startsWith('https:') ? 'https' : 'http');
          const request = client.request(url, { method: 'POST', headers }, (response) => {
            const parts = [];
            response.on('data', (part) => parts.push(part));
            response.on('end', () => settle({ status: response.statusCode, body: Buffer.concat(parts) }));
            response.on('error', (error) => settle({ failure: error.code || error.message }));
          });
          request.setTimeout(timeoutMs, () => request.destroy(Object.assign(new Error('timed out'), { code: 'ETIMEDOUT' })));
          request.on('error', (error) => settle({ failure: error.code || error.message }));
          request.end(body);
        } catch (error) {
          settle({ failure: error.message });
        }
      });`, { eval: true, workerData: { port: channel.port2, done }, transferList: [channel.port2] });
    // The simulator's end is the process's: a worker waiting for the next request keeps nothing open.
    worker.unref();
    port = channel.port1;
  };
  let asked = 0;
  // {status, body} or {failure: why}; `body` and the reply's body are bytes.
  return (url, headers, body, timeoutMs) => {
    if (port === null) start();
    const id = ++asked;
    Atomics.store(done, 0, 0);
    port.postMessage({ id, url, headers, body, timeoutMs });
    // The worker's own time-out ends a request; a worker gone ends the wait a little later. A reply to an
    // earlier request given up on is dropped.
    const deadline = Date.now() + timeoutMs + 5000;
    for (;;) {
      for (let reply = receiveMessageOnPort(port); reply; reply = receiveMessageOnPort(port))
        if (reply.message.id === id) return reply.message;
      const left = deadline - Date.now();
      if (left <= 0) return { failure: 'ETIMEDOUT' };
      Atomics.wait(done, 0, 0, left);
      Atomics.store(done, 0, 0);
    }
  };
})();
