#!/bin/sh
# The browser the tests give the host (KELDRA_BROWSER): records the arguments the host passed, one
# per line, then runs Debian's Chromium with them and what the tests need besides: a DevTools port
# through which Playwright drives the application's own window, no GPU under Xvfb, no background
# connections, and no sandbox when running as root, where Chromium refuses to start with it. The
# program itself never adds any of these.
printf '%s\n' "$@" >> "$KELDRA_TEST_ARGUMENTS"
set -- --remote-debugging-port="$KELDRA_TEST_DEVTOOLS_PORT" --disable-gpu --disable-background-networking \
  --disable-component-update --disable-sync "$@"
if [ "$(id -u)" = 0 ]; then set -- --no-sandbox "$@"; fi
exec /usr/bin/chromium "$@"
