#!/usr/bin/env python3
"""Serves the built site on the loopback interface only, gzip-compressed when the browser accepts
it (as any real host would), with the types the page needs (application/wasm for streaming
compilation). Usage: serve.py SITE_DIR [PORT] [--settings FILE] [--answers DIR] [--timeout S]
--settings FILE answers /settings.json with FILE: build settings the page overrides; "@ORIGIN@" in
                it becomes this server's own address.
--answers DIR   serves DIR's files under /answers/ (what tests let the game fetch), read afresh at
                every request.
--timeout S     closes a connection that sends nothing for S seconds (default 10), so idle
                connections never pile up threads."""
import gzip
import http.server
import os
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
    ".png": "image/png", ".json": "application/json",
}
COMPRESS = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json"}


class BadPath(ValueError):
    pass


class Site:
    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.cache = {}  # path -> (mtime, size, gzipped bytes)
        self.lock = threading.Lock()

    settings = None
    answers = None
    origin = ""

    def file(self, url_path):
        """The file to answer URL_PATH with; None when there is none, BadPath when the path cannot
        name a file at all (a NUL or another control character, raw or escaped)."""
        rel = urllib.parse.unquote(url_path.split("?", 1)[0].split("#", 1)[0]).lstrip("/") or "index.html"
        if any(ord(c) < 0x20 or c == "\x7f" for c in rel):
            raise BadPath(rel)
        if rel == "settings.json" and self.settings:
            return self.settings
        root = self.root
        if self.answers and rel.startswith("answers/"):
            root, rel = self.answers, rel[len("answers/"):]
        path = os.path.realpath(os.path.join(root, rel))
        if not path.startswith(root + os.sep) or not os.path.isfile(path):
            return None
        return path

    def read(self, path):
        with open(path, "rb") as f:
            body = f.read()
        if path == self.settings:
            body = body.replace(b"@ORIGIN@", self.origin.encode())
        return body

    def gzipped(self, path):
        st = os.stat(path)
        with self.lock:
            hit = self.cache.get(path)
            if hit and hit[0] == st.st_mtime_ns and hit[1] == st.st_size:
                return hit[2]
        data = gzip.compress(self.read(path), 9)
        with self.lock:
            self.cache[path] = (st.st_mtime_ns, st.st_size, data)
        return data


class Handler(http.server.BaseHTTPRequestHandler):
    site = None
    timeout = 10  # seconds a connection may sit idle (socket timeout, set per connection)

    def do_GET(self):
        self.guarded(True)

    def do_HEAD(self):
        self.guarded(False)

    def guarded(self, with_body):
        # Whatever a request holds, it gets an answer rather than a dropped connection.
        self.answering = False
        try:
            self.answer(with_body)
        except (BrokenPipeError, ConnectionResetError, TimeoutError):
            self.close_connection = True
        except Exception as e:  # noqa: BLE001 - answer, log, and go on serving
            sys.stderr.write(f"serve.py: {self.requestline!r}: {e!r}\n")
            if not self.answering:
                self.send_error(500)
            self.close_connection = True

    def answer(self, with_body):
        try:
            path = self.site.file(self.path)
        except BadPath:
            self.send_error(400, "Bad request path")
            return
        if path is None:
            self.send_error(404)
            return
        ext = os.path.splitext(path)[1]
        if ext in COMPRESS and "gzip" in self.headers.get("Accept-Encoding", ""):
            body = self.site.gzipped(path)
            encoding = "gzip"
        else:
            body = self.site.read(path)
            encoding = None
        self.answering = True
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
        # Always revalidate: the service worker keeps the offline copy, not the HTTP cache.
        self.send_header("Cache-Control", "no-cache")
        # The files are public: a sandboxed frame (an opaque origin) reads them cross-origin.
        self.send_header("Access-Control-Allow-Origin", "*")
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def log_message(self, fmt, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    # A page opens many connections at once; a short backlog would make the kernel drop some.
    request_queue_size = 128


def main():
    args = sys.argv[1:]
    def option(name):
        if name not in args:
            return None
        at = args.index(name)
        value = os.path.realpath(args[at + 1])
        del args[at:at + 2]
        return value

    settings, answers = option("--settings"), option("--answers")
    if "--timeout" in args:
        at = args.index("--timeout")
        Handler.timeout = float(args[at + 1])
        del args[at:at + 2]
    root = args[0]
    port = int(args[1]) if len(args) > 1 else 8080
    Handler.site = Site(root)
    Handler.site.settings = settings
    Handler.site.answers = answers
    # Compress everything once up front, so the first visit is not slowed by it.
    for name in sorted(os.listdir(Handler.site.root)):
        path = os.path.join(Handler.site.root, name)
        if os.path.isfile(path) and os.path.splitext(name)[1] in COMPRESS:
            Handler.site.gzipped(path)
    server = Server(("127.0.0.1", port), Handler)
    Handler.site.origin = f"http://127.0.0.1:{server.server_port}"
    print(f"Serving {root} on http://127.0.0.1:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
