#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build_dir=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$build_dir"
ctest --output-on-failure -j"$(nproc)"

# Then the sanitizer, fuzzing and real-time checks, each in a build folder of its own
# (scripts/ci-checks.sh). VELLOMAR_CHECKS=none skips them; VELLOMAR_CHECKS="asan tsan" runs some.
checks=${VELLOMAR_CHECKS:-all}
if [[ $checks != none ]]; then
    [[ $checks == all ]] && checks=
    # shellcheck disable=SC2086 # a list of job names
    "$root/scripts/ci-checks.sh" $checks
fi
