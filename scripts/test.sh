#!/usr/bin/env bash
# Sets up a fresh Debian machine (packages, sanitizer build) and runs every test.
# Warnings are errors here; the build uses AddressSanitizer and UBSan.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/test"
jobs="$(nproc)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIDYHOME_SANITIZE=ON -DTIDYHOME_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
# intercept_tls_get_addr=0: the leak checker's own tracking of dynamic TLS reads a bogus range from
# the GL driver's libraries on this glibc and crashes at exit; static and thread TLS are still scanned.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 300
