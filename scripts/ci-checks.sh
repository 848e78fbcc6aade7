#!/usr/bin/env bash
# The checks CI runs after the main build and its tests (run-tests.sh), each in a build
# folder of its own:
#
#   asan   clang 14, AddressSanitizer + UBSan, libFuzzer instrumentation: the whole suite,
#          every fuzz target's seed corpus included                  (build-ci-asan)
#   fuzz   each fuzz target for FUZZ_SECONDS (60) seconds, on that same build
#   tsan   gcc, ThreadSanitizer: the suites that run the processor from several threads
#                                                                    (build-ci-tsan)
#   rtsan  clang 22 in a Debian unstable root, RealtimeSanitizer: the real-time tests
#                                                                    (build-ci-rtsan)
#
#   scripts/ci-checks.sh [job ...]      default: all four, in that order
#
# Every job runs even when an earlier one failed; the script fails if any did.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
cd "$root"

# Sanitizer builds: optimised lightly, for readable reports and shorter compiles.
light=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
       "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG"
       -DVELLOMAR_WERROR=OFF -DVELLOMAR_BUILD_BENCHMARKS=OFF -DVELLOMAR_BUILD_TOOLS=OFF)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-suppressions=$root/scripts/tsan.supp:halt_on_error=1:second_deadlock_stack=1}

configure_asan() {
    CC=clang-14 CXX=clang++-14 cmake -S . -B build-ci-asan "${light[@]}" -DVELLOMAR_FUZZ=ON > /dev/null
}

job_asan() {
    configure_asan &&
        cmake --build build-ci-asan -j"$jobs" &&
        (cd build-ci-asan && ctest --output-on-failure -j"$jobs")
}

job_fuzz() {
    configure_asan || return 1
    local name targets=()
    while IFS='|' read -r name _; do
        [[ -n $name ]] && targets+=("fuzz_$name")
    done < build-ci-asan/fuzz-targets.txt
    cmake --build build-ci-asan -j"$jobs" --target "${targets[@]}" &&
        FUZZ_BUILD_DIR=$root/build-ci-asan scripts/fuzz.sh --seconds "${FUZZ_SECONDS:-60}" --jobs "$jobs"
}

# The concurrency cases: those of the host-grade suite (tests/host) that run the processor on
# an audio thread of their own while other threads restore state, write parameters or open
# and close the editor. The thousand-round repaint case is left out: under ThreadSanitizer it
# runs past its ten-minute limit.
TSAN_CASES=${TSAN_CASES:-'*Thread*:*WhileProcessing'}

job_tsan() {
    cmake -S . -B build-ci-tsan "${light[@]}" -DVELLOMAR_TSAN=ON > /dev/null || return 1
    local tests
    tests=$(cd build-ci-tsan && ctest -N -R '^host_' | sed -n 's/^ *Test *#[0-9]*: *//p')
    [[ -n $tests ]] || { echo "build-ci-tsan has no host_ suites" >&2; return 1; }
    local regex
    regex="^($(echo "$tests" | paste -sd '|'))\$"
    cmake --build build-ci-tsan -j"$jobs" --target $tests || return 1
    (cd build-ci-tsan && GTEST_FILTER=$TSAN_CASES ctest --output-on-failure -R "$regex")
}

# The root folder is mostly download and unpacking, so it is made while the other jobs
# compile, and the job waits for it.
rtsan_prepare=
job_rtsan() {
    if [[ -n $rtsan_prepare ]]; then
        wait "$rtsan_prepare" || { cat build-ci-rtsan/prepare.log; return 1; }
    fi
    JOBS=$jobs scripts/rtsan.sh
}

selected=("$@")
((${#selected[@]})) || selected=(asan fuzz tsan rtsan)

if [[ " ${selected[*]} " == *" rtsan "* ]]; then
    mkdir -p build-ci-rtsan
    scripts/rtsan.sh --prepare > build-ci-rtsan/prepare.log 2>&1 &
    rtsan_prepare=$!
fi

passed=0
failed=0
summary=()
for job in "${selected[@]}"; do
    if ! declare -F "job_$job" > /dev/null; then
        echo "no job '$job' (asan fuzz tsan rtsan)" >&2
        exit 2
    fi
    echo "==== $job"
    start=$SECONDS
    if "job_$job"; then
        result=passed
        passed=$((passed + 1))
    else
        result=FAILED
        failed=$((failed + 1))
    fi
    took=$((SECONDS - start))
    summary+=("$(printf '%-6s %-6s %3dm%02ds' "$job" "$result" $((took / 60)) $((took % 60)))")
    echo "==== $job $result after ${took}s"
done

echo
printf '%s\n' "${summary[@]}"
echo "checks: $passed passed, $failed failed"
((failed == 0))
