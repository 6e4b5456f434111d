#!/usr/bin/env python3
"""Hostile load on a running thaw-backend, and a probe's latency under it.

Trickling clients send a request's header one byte a second, and begin again when the server cuts
them off; idle clients hold connections open without a byte. A probe calls the API throughout, on a
kept-alive connection and on a new connection per call, before the load (its usual latency) and under
it. Prints a Markdown table of the probe's p50 and p99 and the clients' counts.

    slow_clients.py URL [--tricklers 500] [--idle 2000] [--seconds 30] [--baseline 10]
"""
import argparse
import asyncio
import json
import resource
import socket
import statistics
import threading
import time
import urllib.parse

# Clients spread over loopback addresses as clients of the open internet come from many: one address
# holds no more than this many of them (below the server's default limit per address, 128).
CLIENTS_PER_ADDRESS = 100
PROBE_TIMEOUT = 35.0


def address_of(group, index):
    number = 2 + group * 10_000 + index // CLIENTS_PER_ADDRESS
    return f"127.{(number >> 16) & 255}.{(number >> 8) & 255}.{number & 255 or 1}"


class Counts:
    def __init__(self):
        self.trickle_bytes = 0
        self.trickle_cutoffs = 0
        self.trickle_statuses = {}
        self.idle_open = 0
        self.idle_closed = 0
        self.connect_failures = 0


async def trickler(host, port, index, stop, counts):
    request = f"POST /v1/title/data/get HTTP/1.1\r\nHost: {host}\r\nContent-Length: 2\r\n\r\n{{}}".encode()
    while not stop.is_set():
        try:
            reader, writer = await asyncio.open_connection(host, port, local_addr=(address_of(0, index), 0))
        except OSError:
            counts.connect_failures += 1
            await asyncio.sleep(1)
            continue
        # One read for the whole connection, waited on a second at a time and never cancelled: a
        # cancelled read can lose what it had just received (asyncio.wait_for before Python 3.12).
        answer = asyncio.ensure_future(reader.read(200))
        try:
            for byte in request[:-5]:  # never the header's end
                if stop.is_set():
                    break
                writer.write(bytes([byte]))
                await writer.drain()
                counts.trickle_bytes += 1
                done, _ = await asyncio.wait({answer}, timeout=1.0)
                if not done:
                    continue
                counts.trickle_cutoffs += 1
                received = answer.result()
                status = received[9:12].decode(errors="replace") if received else "closed"
                counts.trickle_statuses[status] = counts.trickle_statuses.get(status, 0) + 1
                break
        except OSError:
            counts.trickle_cutoffs += 1
        finally:
            answer.cancel()
            writer.close()


async def idler(host, port, index, stop, counts):
    while not stop.is_set():
        try:
            reader, writer = await asyncio.open_connection(host, port, local_addr=(address_of(1, index), 0))
        except OSError:
            counts.connect_failures += 1
            await asyncio.sleep(1)
            continue
        counts.idle_open += 1
        try:
            closed = asyncio.ensure_future(reader.read(1))
            stopped = asyncio.ensure_future(stop.wait())
            await asyncio.wait([closed, stopped], return_when=asyncio.FIRST_COMPLETED)
            if closed.done():
                counts.idle_closed += 1
            closed.cancel()
            stopped.cancel()
        finally:
            counts.idle_open -= 1
            writer.close()


def call(sock, host, path, body, ticket):
    payload = json.dumps(body).encode()
    head = f"POST {path} HTTP/1.1\r\nHost: {host}\r\nContent-Type: application/json\r\n"
    if ticket:
        head += f"Authorization: Bearer {ticket}\r\n"
    head += f"Content-Length: {len(payload)}\r\n\r\n"
    sock.sendall(head.encode() + payload)
    received = b""
    while b"\r\n\r\n" not in received:
        chunk = sock.recv(65536)
        if not chunk:
            raise OSError("closed")
        received += chunk
    header, _, rest = received.partition(b"\r\n\r\n")
    length = 0
    for line in header.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value)
    while len(rest) < length:
        chunk = sock.recv(65536)
        if not chunk:
            raise OSError("closed")
        rest += chunk
    return int(header[9:12]), rest[:length]


def login(host, port):
    with socket.create_connection((host, port), timeout=10) as sock:
        status, body = call(sock, host, "/v1/login/custom-id", {"customId": "probe", "createAccount": True}, "")
        if status != 200:
            raise SystemExit(f"the probe cannot log in: {status} {body[:200]!r}")
        return json.loads(body)["sessionTicket"]


def probe(host, port, ticket, seconds, kept_alive):
    """Latencies in ms of inventory calls for `seconds`, and the calls that failed."""
    latencies, failures = [], 0
    deadline = time.monotonic() + seconds
    sock = None
    while time.monotonic() < deadline:
        started = time.monotonic()
        # A kept-alive connection the server has closed between calls is opened again, as any client
        # does: one more try, not a failure.
        for attempt in (1, 2):
            reused = sock is not None
            try:
                if sock is None:
                    sock = socket.create_connection((host, port), timeout=PROBE_TIMEOUT)
                    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
                status, _ = call(sock, host, "/v1/player/inventory/get", {}, ticket)
                if status != 200:
                    failures += 1
                latencies.append((time.monotonic() - started) * 1000)
                break
            except OSError:
                if sock:
                    sock.close()
                sock = None
                if not reused or attempt == 2:
                    failures += 1
                    break
        if not kept_alive and sock:
            sock.close()
            sock = None
        time.sleep(0.02)
    if sock:
        sock.close()
    return latencies, failures


def percentile(values, share):
    if not values:
        return float("nan")
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def both_probes(host, port, ticket, seconds):
    results = {}

    def run(kept_alive):
        results[kept_alive] = probe(host, port, ticket, seconds, kept_alive)

    threads = [threading.Thread(target=run, args=(flag,)) for flag in (True, False)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return results


async def hostile(host, port, tricklers, idle, seconds, ticket, counts):
    stop = asyncio.Event()
    tasks = [asyncio.ensure_future(trickler(host, port, i, stop, counts)) for i in range(tricklers)]
    tasks += [asyncio.ensure_future(idler(host, port, i, stop, counts)) for i in range(idle)]
    await asyncio.sleep(3)  # every client connected and under way
    held = counts.idle_open
    results = await asyncio.get_running_loop().run_in_executor(None, both_probes, host, port, ticket, seconds)
    stop.set()
    await asyncio.gather(*tasks, return_exceptions=True)
    return results, held


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("url")
    parser.add_argument("--tricklers", type=int, default=500)
    parser.add_argument("--idle", type=int, default=2000)
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--baseline", type=float, default=10)
    options = parser.parse_args()
    url = urllib.parse.urlparse(options.url)
    host, port = url.hostname, url.port

    wanted = options.tricklers + options.idle + 64
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    if soft < wanted:
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, max(wanted, soft)), hard))

    ticket = login(host, port)
    quiet = both_probes(host, port, ticket, options.baseline)
    counts = Counts()
    loaded, held = asyncio.run(hostile(host, port, options.tricklers, options.idle, options.seconds, ticket, counts))

    print(f"{options.tricklers} trickling clients (a header byte a second) and {options.idle} idle connections, "
          f"{options.seconds:.0f} s under load, {options.baseline:.0f} s before it")
    print(f"idle connections held at the start of the probe: {held}; closed by the server during it: "
          f"{counts.idle_closed}")
    print(f"trickled bytes: {counts.trickle_bytes}; cut off: {counts.trickle_cutoffs} "
          f"(answers {dict(sorted(counts.trickle_statuses.items()))}); connects refused: {counts.connect_failures}")
    print()
    print("| Probe | Load | Calls | Failed | p50 ms | p99 ms |")
    print("|---|---|---:|---:|---:|---:|")
    for name, kept_alive in (("kept-alive connection", True), ("new connection per call", False)):
        for load, results in (("none", quiet), ("hostile", loaded)):
            latencies, failures = results[kept_alive]
            print(f"| {name} | {load} | {len(latencies)} | {failures} | {percentile(latencies, 0.5):.2f} | "
                  f"{percentile(latencies, 0.99):.2f} |")


if __name__ == "__main__":
    main()
