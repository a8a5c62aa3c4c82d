#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
# FUX_SANITIZE=1 adds a second pass that builds and runs everything with
# AddressSanitizer and UBSan (a Debug build; the end-to-end tests take minutes there).
# When clang is installed, every fuzz target (fuzz/, ./fuzz.sh) then runs
# FUX_FUZZ_SECONDS (default 3) under ASan and UBSan.
source "$(dirname "$0")/scripts/common.sh"

fux_install_packages
fux_build "$FUX_BUILD"

export QT_QPA_PLATFORM=offscreen
cd "$FUX_BUILD"
ctest --output-on-failure --timeout 600 -j "$(nproc)"

if command -v clang++ >/dev/null 2>&1; then
  "$FUX_ROOT/fuzz.sh" all "${FUX_FUZZ_SECONDS:-3}"
else
  echo "clang++ fehlt: die Fuzz-Ziele laufen nicht."
fi

if [ "${FUX_SANITIZE:-}" = "1" ]; then
  FUX_BUILD_TYPE=Debug fux_build "$FUX_ROOT/build-asan" -DFUX_SANITIZE=ON -DFUX_TEST_TIMEOUT=1500 -DFUX_BUILD_BENCHMARKS=OFF
  cd "$FUX_ROOT/build-asan"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure --timeout 1500 -j "$(nproc)"
fi
