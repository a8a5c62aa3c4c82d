#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
# A second pass builds and runs everything with AddressSanitizer and UBSan
# (Debug, in build-asan/): always in CI (CI=true), elsewhere with
# FUX_SANITIZE=1; FUX_SANITIZE=0 skips it.
source "$(dirname "$0")/scripts/common.sh"

fux_install_packages
fux_build "$FUX_BUILD"

export QT_QPA_PLATFORM=offscreen
cd "$FUX_BUILD"
ctest --output-on-failure --timeout 600 -j "$(nproc)"

if [ "${FUX_SANITIZE:-}" = "1" ] || { [ "${CI:-}" = "true" ] && [ "${FUX_SANITIZE:-}" != "0" ]; }; then
  FUX_BUILD_TYPE=Debug fux_build "$FUX_ROOT/build-asan" -DFUX_SANITIZE=ON -DFUX_BUILD_BENCHMARKS=OFF
  cd "$FUX_ROOT/build-asan"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure --timeout 900 -j "$(nproc)"
fi
