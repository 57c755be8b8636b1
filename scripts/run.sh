#!/usr/bin/env bash
# Sets up a fresh Debian machine (packages, release build) and starts the game.
# Extra arguments go to the game, e.g.: scripts/run.sh --level Kitchen:1
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIDYHOME_TESTS=OFF -DTIDYHOME_BENCH=OFF >/dev/null
cmake --build "$build" --target tidyhome
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]] && [[ " $* " != *" --screenshot "* ]]; then
  echo "No display found: running headless (pass --headless yourself to silence this note)."
  exec "$build/tidyhome" --headless "$@"
fi
exec "$build/tidyhome" "$@"
