#!/usr/bin/env python3
"""A scripted HTTPS stand-in for the update service, for tests and benchmarks.

Listens on 127.0.0.1 on --ports ports (each bound to port 0) and prints them,
separated by blanks, on its first output line. Ended by its pid.

Every request is answered from the JSON script in --config, read again for
each request:

  {"routes": [{"path": "/update", "port": 0, "responses": [RESPONSE, ...]}]}

A route matches the path (and the index of the listening port, when given).
The Nth request to a route gets responses[N], the last one repeating.
RESPONSE fields (all optional):
  status       HTTP status (200)
  body         reply body text
  file         serve this file; a "Range: bytes=N-" request gets 206 with
               Content-Range, a start past the end gets 416
  ignore_range answer a range request with 200 and the whole file
  delay_ms     wait before the status line
  drop_after   close the connection after this many body bytes
  trickle_ms   send the body in pieces of `chunk` bytes (default 256), one
               every trickle_ms
  headers      extra header lines, {"Name": "value"}

Each request is appended, before it is answered, to --log as one JSON line:
{"port", "method", "path", "cookie", "range", "body"}.
"""
import argparse
import http.server
import json
import os
import socketserver
import ssl
import sys
import threading
import time

LOCK = threading.Lock()
COUNTERS = {}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def setup(self):
        self.request = self.server.tls.wrap_socket(self.request, server_side=True)
        super().setup()

    def log_message(self, fmt, *args):
        pass

    def do_GET(self):
        self.serve("GET")

    def do_POST(self):
        self.serve("POST")

    def do_PUT(self):
        self.serve("PUT")

    def serve(self, method):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        record = {
            "port": self.server.index,
            "method": method,
            "path": self.path,
            "cookie": self.headers.get("Cookie", ""),
            "range": self.headers.get("Range", ""),
            "body": body.decode("utf-8", "replace"),
        }
        with LOCK:
            with open(self.server.options.log, "a") as log:
                log.write(json.dumps(record) + "\n")
            response = self.pick(self.path)
        if response is None:
            self.reply(404, {}, b"no route\n", {})
            return
        if response.get("delay_ms"):
            time.sleep(response["delay_ms"] / 1000.0)
        status = response.get("status", 200)
        headers = dict(response.get("headers", {}))
        if "file" in response:
            self.serve_file(response, status, headers)
        else:
            self.reply(status, headers, response.get("body", "").encode("utf-8"), response)

    def pick(self, path):
        try:
            with open(self.server.options.config) as f:
                script = json.load(f)
        except (OSError, ValueError):
            return None
        for number, route in enumerate(script.get("routes", [])):
            if route.get("path") != path:
                continue
            if "port" in route and route["port"] != self.server.index:
                continue
            responses = route.get("responses") or [{}]
            key = (number, json.dumps(route, sort_keys=True))
            seen = COUNTERS.get(key, 0)
            COUNTERS[key] = seen + 1
            return responses[min(seen, len(responses) - 1)]
        return None

    def serve_file(self, response, status, headers):
        with open(response["file"], "rb") as f:
            data_size = os.fstat(f.fileno()).st_size
            start = 0
            wanted = self.headers.get("Range", "")
            if wanted.startswith("bytes=") and not response.get("ignore_range") and status == 200:
                first = wanted[6:].split("-")[0]
                start = int(first) if first else 0
                if start >= data_size:
                    headers["Content-Range"] = "bytes */%d" % data_size
                    self.reply(416, headers, b"", response)
                    return
                status = 206
                headers["Content-Range"] = "bytes %d-%d/%d" % (start, data_size - 1, data_size)
            f.seek(start)
            self.send_response(status)
            for name, value in headers.items():
                self.send_header(name, value)
            self.send_header("Content-Length", str(data_size - start))
            self.end_headers()
            self.send_body(f, data_size - start, response)

    def reply(self, status, headers, body, response):
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()

        class Reader:
            def __init__(self, data):
                self.data, self.pos = data, 0

            def read(self, n):
                piece = self.data[self.pos:self.pos + n]
                self.pos += len(piece)
                return piece

        self.send_body(Reader(body), len(body), response)

    def send_body(self, source, size, response):
        drop_after = response.get("drop_after")
        trickle_ms = response.get("trickle_ms")
        piece = response.get("chunk", 256) if trickle_ms else 65536
        sent = 0
        try:
            while sent < size:
                n = min(piece, size - sent)
                if drop_after is not None:
                    n = min(n, drop_after - sent)
                    if n <= 0:
                        break
                data = source.read(n)
                if not data:
                    break
                self.wfile.write(data)
                sent += len(data)
                if trickle_ms:
                    self.wfile.flush()
                    time.sleep(trickle_ms / 1000.0)
            self.wfile.flush()
        except OSError:
            self.close_connection = True
            return
        if drop_after is not None and sent < size:
            self.close_connection = True
            try:
                self.connection.close()
            except OSError:
                pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--config", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--ports", type=int, default=1)
    options = parser.parse_args()

    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(options.cert, options.key)
    servers = []
    for index in range(options.ports):
        server = Server(("127.0.0.1", 0), Handler)
        server.tls, server.index, server.options = tls, index, options
        servers.append(server)
    print(" ".join(str(s.server_address[1]) for s in servers), flush=True)
    for server in servers[1:]:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    servers[0].serve_forever()


if __name__ == "__main__":
    sys.exit(main())
