"""Serves build-web/www on localhost with the headers the page needs.

The game's threads use SharedArrayBuffer, which browsers allow only in a cross-origin
isolated page: every response carries Cross-Origin-Opener-Policy and
Cross-Origin-Embedder-Policy. Nothing is cached, so a rebuilt game is what a reload loads.
"""

import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--dir", default="build-web/www")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--bind", default="127.0.0.1")
    p.add_argument("--quiet", action="store_true")
    a = p.parse_args()
    server = http.server.ThreadingHTTPServer(
        (a.bind, a.port), functools.partial(Handler, directory=a.dir))
    server.quiet = a.quiet
    print(f"Serving {a.dir} at http://{a.bind}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
