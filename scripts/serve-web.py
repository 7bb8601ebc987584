#!/usr/bin/env python3
"""Serves the web build's site folder (build-web/site) on this machine's network:
scripts/serve-web.py [--port 8080] [--bind 0.0.0.0] [--site DIR] [--cert FILE --key FILE].
With --cert and --key it serves HTTPS, which a phone needs for the offline copy and installing."""
import argparse
import functools
import http.server
import socket
import ssl
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".ogg": "audio/ogg", ".wav": "audio/wav",
                      ".opus": "audio/ogg", ".mp3": "audio/mpeg",
                      ".data": "application/octet-stream"}

    def end_headers(self):
        # Every load asks again, so that a new build shows at once; offline play is the service
        # worker's, which keeps its own copy.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        if not self.quiet:
            super().log_message(format, *args)

    quiet = False


def addresses() -> list:
    # The machine's own names only: nothing is sent anywhere to find them.
    try:
        infos = socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET)
    except OSError:
        return []
    return sorted({info[4][0] for info in infos if not info[4][0].startswith("127.")})


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="0.0.0.0", help="0.0.0.0 lets a phone on the same network in")
    parser.add_argument("--site", type=Path, default=ROOT / "build-web" / "site")
    parser.add_argument("--cert", type=Path)
    parser.add_argument("--key", type=Path)
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    if not (args.site / "index.html").exists():
        print(f"serve-web: no site in {args.site}; build it with scripts/build-web.sh", file=sys.stderr)
        return 1
    Handler.quiet = args.quiet
    server = http.server.ThreadingHTTPServer((args.bind, args.port),
                                             functools.partial(Handler, directory=str(args.site)))
    scheme = "http"
    if args.cert and args.key:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    port = server.server_address[1]
    print(f"serve-web: {scheme}://localhost:{port}/", flush=True)
    for address in addresses():
        print(f"serve-web: from a phone on this network: {scheme}://{address}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
