#!/usr/bin/env python3
"""The serve shell under hostile clients, measured on the real program.

    python3 bench/serve_stress.py [build/orvex-studio]

1. Latency of a token holder's call (over the command endpoint and over a page socket), alone and
   while 100 unauthenticated clients trickle their request heads one byte every 3 s (each one
   that the server closes is opened again at once, so 100 are always there).
2. The server's resident memory while 4 unauthenticated clients each push a 1 GiB POST body, to
   the page, the command endpoint, a file and the socket path, as fast as the server takes it.

Everything goes to 127.0.0.1 only; every loop is bounded in count and time.
"""
import base64
import json
import os
import re
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "build", "orvex-studio")
# The program names its own version; the bridge must answer the same.
PRODUCT_VERSION = subprocess.run([BINARY, "--version"], check=True, capture_output=True,
                                 text=True).stdout.strip()
CALLS = 300
TRICKLERS = 100
TRICKLE_EVERY_S = 3.0
GIB = 1 << 30


def start_serve(home):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    proc = subprocess.Popen([BINARY, "serve", "--port", "0"], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, env=env, text=True)
    line = proc.stdout.readline()
    m = re.search(r"http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]{64})", line)
    if not m:
        proc.kill()
        sys.exit("serve printed no address: " + line)
    return proc, int(m.group(1)), m.group(2)


def rss_kib(pid, field="VmRSS"):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return -1


def read_response(sock):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = sock.recv(65536)
        if not chunk:
            break
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    length = int(re.search(rb"(?i)content-length: *(\d+)", head).group(1))
    while len(body) < length:
        chunk = sock.recv(65536)
        if not chunk:
            break
        body += chunk
    return head, body


def invoke(port, token):
    body = b'{"command":"app_info","args":{}}'
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall(b"POST /__orvex/invoke HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n"
                  b"X-Orvex-Token: %s\r\nContent-Type: application/json\r\n"
                  b"Content-Length: %d\r\nConnection: close\r\n\r\n%s"
                  % (port, token.encode(), len(body), body))
        _, reply = read_response(s)
    assert json.loads(reply)["value"] == PRODUCT_VERSION, reply


class PageSocket:
    """A minimal WebSocket client: text frames, masked, as a page sends them."""

    def __init__(self, port, token):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=10)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /__orvex/socket HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                           f"Upgrade: websocket\r\nConnection: Upgrade\r\n"
                           f"Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: {key}\r\n"
                           f"Sec-WebSocket-Protocol: orvex, orvex-token.{token}\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            head += self.sock.recv(1)
        assert head.startswith(b"HTTP/1.1 101"), head
        self.next_id = 1

    def _recv_exact(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise ConnectionError("socket closed")
            data += chunk
        return data

    def call(self, command):
        call_id = self.next_id
        self.next_id += 1
        payload = json.dumps({"id": call_id, "command": command, "args": {}}).encode()
        mask = os.urandom(4)
        header = bytes([0x81]) + (bytes([0x80 | len(payload)]) if len(payload) < 126
                                  else bytes([0x80 | 126]) + struct.pack(">H", len(payload)))
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))
        while True:
            b0, b1 = self._recv_exact(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._recv_exact(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._recv_exact(8))[0]
            message = json.loads(self._recv_exact(n))
            if message.get("id") == call_id:
                return message["value"]


def timed(fn, count):
    times = []
    for _ in range(count):
        t = time.perf_counter()
        fn()
        times.append((time.perf_counter() - t) * 1000)
    times.sort()
    return {"median": statistics.median(times), "p99": times[int(len(times) * 0.99) - 1],
            "max": times[-1]}


def report(name, t):
    print(f"  {name:<44} median {t['median']:6.2f} ms   p99 {t['p99']:6.2f} ms   "
          f"max {t['max']:6.2f} ms")


def trickle(port, stop, stats):
    """Keeps TRICKLERS connections sending a request head a byte at a time."""
    head = b"POST /__orvex/invoke HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n" % port + b"X" * 100000
    conns = [None] * TRICKLERS
    sent = [0] * TRICKLERS
    deadline = time.monotonic() + 600
    i = 0
    while not stop.is_set() and time.monotonic() < deadline:
        k = i % TRICKLERS
        if conns[k] is None:
            conns[k] = socket.create_connection(("127.0.0.1", port), timeout=5)
            sent[k] = 0
            stats["opened"] += 1
        try:
            conns[k].send(head[sent[k]:sent[k] + 1])
            sent[k] += 1
        except OSError:
            conns[k].close()
            conns[k] = None
            stats["closed_by_server"] += 1
        i += 1
        # One byte per connection every TRICKLE_EVERY_S.
        stop.wait(TRICKLE_EVERY_S / TRICKLERS)
    for c in conns:
        if c:
            c.close()


def huge_post(port, path, results):
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall(b"POST %s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nContent-Type: application/json\r\n"
                  b"Content-Length: %d\r\n\r\n" % (path.encode(), port, GIB))
        chunk = b"[" * (1 << 20)
        sent = 0
        deadline = time.monotonic() + 60
        try:
            while sent < GIB and time.monotonic() < deadline:
                sent += s.send(chunk)
        except OSError:
            pass
        results[path] = sent


def main():
    with tempfile.TemporaryDirectory(prefix="orvex-serve-bench-") as home:
        proc, port, token = start_serve(home)
        try:
            page = PageSocket(port, token)
            for _ in range(20):  # warm up
                invoke(port, token)
                page.call("app_info")
            print(f"token holder's app_info, {CALLS} calls each")
            alone_http = timed(lambda: invoke(port, token), CALLS)
            alone_ws = timed(lambda: page.call("app_info"), CALLS)
            report("command endpoint, alone", alone_http)
            report("page socket, alone", alone_ws)

            stop = threading.Event()
            stats = {"opened": 0, "closed_by_server": 0}
            t = threading.Thread(target=trickle, args=(port, stop, stats))
            t.start()
            time.sleep(TRICKLE_EVERY_S * 2)  # every trickler connected and sending
            busy_http = timed(lambda: invoke(port, token), CALLS)
            busy_ws = timed(lambda: page.call("app_info"), CALLS)
            stop.set()
            t.join()
            report(f"command endpoint, {TRICKLERS} tricklers", busy_http)
            report(f"page socket, {TRICKLERS} tricklers", busy_ws)
            print(f"  tricklers: {stats['opened']} connections opened, "
                  f"{stats['closed_by_server']} closed by the server at the head's deadline")
            for name, alone, busy in (("command endpoint", alone_http, busy_http),
                                      ("page socket", alone_ws, busy_ws)):
                print(f"  added delay, {name}: median {busy['median'] - alone['median']:+.2f} ms,"
                      f" max {busy['max'] - alone['median']:+.2f} ms")

            before = rss_kib(proc.pid)
            peak = [before]
            sampling = threading.Event()

            def sample():
                while not sampling.is_set():
                    peak[0] = max(peak[0], rss_kib(proc.pid))
                    sampling.wait(0.005)

            sampler = threading.Thread(target=sample)
            sampler.start()
            results = {}
            posts = [threading.Thread(target=huge_post, args=(port, p, results))
                     for p in ("/", "/__orvex/invoke", "/assets/index.js", "/__orvex/socket")]
            for p in posts:
                p.start()
            for p in posts:
                p.join()
            sampling.set()
            sampler.join()
            print("4 unauthenticated 1 GiB POSTs at once")
            for path, sent in results.items():
                print(f"  {path:<20} client got {sent / (1 << 20):7.2f} MiB out before the close")
            print(f"  server RSS {before} KiB before, peak {peak[0]} KiB during: "
                  f"+{(peak[0] - before) / 1024:.2f} MiB")
            invoke(port, token)  # still serving
        finally:
            proc.terminate()
            proc.wait(timeout=20)


if __name__ == "__main__":
    main()
