#!/usr/bin/env bash
# The browser build's test in Debian's headless Chromium (tools/web/test/browser_test.mjs):
#   tools/web/test.sh [--shots DIR]
# Installs chromium and the test's npm packages when missing; needs tools/web/build.sh first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
. tools/debian/source.sh
command -v chromium >/dev/null || [ -n "${HILLVEX_CHROMIUM:-}" ] || debian_install chromium
command -v node >/dev/null || debian_install nodejs npm
(cd tools/web/test && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund; })
exec node tools/web/test/browser_test.mjs "$@"
