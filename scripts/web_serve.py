"""Serves the built page (build-web/site/) as a phone should get it, with the standard library:
the precompressed copy (.br, else .gz) a browser accepts with its Content-Encoding and
`Vary: Accept-Encoding`, a strong ETag (answered with 304 when it matches), long caching for
content-hashed names (nitro-circuit.0123abcd.wasm) and revalidation for the rest (index.html,
the service worker, the manifest), over HTTP/1.1 with keep-alive.
  python3 scripts/web_serve.py SITE [--bind ADDRESS] [--port N]"""

import argparse
import email.utils
import functools
import hashlib
import http.server
import os
import re
import sys
import threading

HASHED = re.compile(r"\.[0-9a-f]{10,}\.[a-z0-9]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".js": "text/javascript",
         ".ico": "image/x-icon", ".png": "image/png", ".svg": "image/svg+xml", ".ttf": "font/ttf"}


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    quiet = False
    _etags = {}
    _etags_lock = threading.Lock()

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def _etag(self, path, stat, encoding):
        key = (path, stat.st_mtime_ns, stat.st_size)
        with self._etags_lock:
            digest = self._etags.get(key)
        if digest is None:
            h = hashlib.sha256()
            with open(path, "rb") as f:
                for block in iter(lambda: f.read(1 << 20), b""):
                    h.update(block)
            digest = h.hexdigest()[:20]
            with self._etags_lock:
                self._etags[key] = digest
        return f'"{digest}{"-" + encoding if encoding else ""}"'

    def _accepted(self):
        accepted = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            name, _, q = part.strip().partition(";")
            if q.strip().replace(" ", "") not in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
                accepted.add(name.strip().lower())
        return accepted

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        served, encoding = path, None
        variants = [(name, path + suffix) for name, suffix in ENCODINGS if os.path.isfile(path + suffix)]
        accepted = self._accepted()
        for name, variant in variants:
            if name in accepted:
                served, encoding = variant, name
                break
        f = open(served, "rb")
        try:
            stat = os.fstat(f.fileno())
            etag = self._etag(served, stat, encoding)
            cache = "public, max-age=31536000, immutable" if HASHED.search(path) else "no-cache"
            match = self.headers.get("If-None-Match")
            status = 304 if match and etag in [m.strip() for m in match.split(",")] else 200
            self.send_response(status)
            self.send_header("Content-Type", self.guess_type(path))
            if variants:
                self.send_header("Vary", "Accept-Encoding")
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("ETag", etag)
            self.send_header("Cache-Control", cache)
            self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
            if status == 304:
                self.send_header("Content-Length", "0")
                self.end_headers()
                f.close()
                return None
            self.send_header("Content-Length", str(stat.st_size))
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise


class QuietHandler(Handler):
    quiet = True


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, *args, **kwargs):
        self.open_connections = set()
        self._connections_lock = threading.Lock()
        super().__init__(*args, **kwargs)

    def process_request_thread(self, request, client_address):
        with self._connections_lock:
            self.open_connections.add(request)
        try:
            super().process_request_thread(request, client_address)
        finally:
            with self._connections_lock:
                self.open_connections.discard(request)

    def close_connections(self):
        """Ends the kept-alive connections too (a stopped server serves nothing more)."""
        with self._connections_lock:
            for request in list(self.open_connections):
                try:
                    request.shutdown(2)
                except OSError:
                    pass

    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)  # a browser that hung up is no fault


def server(folder, bind="127.0.0.1", port=0, quiet=False, handler=None):
    handler = functools.partial(handler or (QuietHandler if quiet else Handler), directory=folder)
    return Server((bind, port), handler)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("site")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    a = parser.parse_args()
    if not os.path.isfile(os.path.join(a.site, "index.html")):
        sys.exit(f"web_serve: {a.site} has no index.html (scripts/web --no-serve builds it)")
    s = server(a.site, a.bind, a.port)
    try:
        s.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
