#!/usr/bin/env bash
# Serves the browser build (tools/web/build.sh) on localhost:
#   tools/web/serve.sh [--port 8080] [--quiet]
# then open http://127.0.0.1:8080/ (options as the address's query: ?level=0&autopilot).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
if [ ! -f build-web/www/hillvex.wasm ]; then
  echo "No browser build yet: run tools/web/build.sh first." >&2
  exit 1
fi
exec python3 tools/web/serve.py --dir build-web/www "$@"
