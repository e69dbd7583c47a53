#!/usr/bin/env python3
"""Serves the built site on the loopback interface only, gzip-compressed when the browser accepts
it (as any real host would), with the types the page needs (application/wasm for streaming
compilation). Usage: serve.py SITE_DIR [PORT] [--settings FILE] [--answers DIR]
--settings FILE answers /settings.json with FILE: build settings the page overrides; "@ORIGIN@" in
                it becomes this server's own address.
--answers DIR   serves DIR's files under /answers/ (what tests let the game fetch), read afresh at
                every request."""
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
    ".png": "image/png", ".json": "application/json",
}
COMPRESS = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json"}


class Site:
    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.cache = {}  # path -> (mtime, size, gzipped bytes)
        self.lock = threading.Lock()

    settings = None
    answers = None
    origin = ""

    def file(self, url_path):
        rel = url_path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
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

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def answer(self, with_body):
        path = self.site.file(self.path)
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
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
        # Always revalidate: the service worker keeps the offline copy, not the HTTP cache.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def log_message(self, fmt, *args):
        pass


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
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    Handler.site.origin = f"http://127.0.0.1:{server.server_port}"
    print(f"Serving {root} on http://127.0.0.1:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
