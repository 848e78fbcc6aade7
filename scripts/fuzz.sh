#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzzing build for a bounded time each; usage() below says how.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-ci-asan}
seconds=60
jobs=$(nproc)
wanted=()

usage() {
    cat <<EOF
Usage: scripts/fuzz.sh [--seconds N] [--jobs N] [target ...]

Runs the libFuzzer targets of a fuzzing build for a bounded time each, several at once.

  --seconds N   how long each target runs (default 60)
  --jobs N      how many targets run at once (default: one per core)
  target        a short name from <build>/fuzz-targets.txt: state, preset, layout, version
                or guard (default: all of them)

The build folder is \$FUZZ_BUILD_DIR, or build-ci-asan in the source tree; it must be
configured with -DVELLOMAR_FUZZ=ON and built (scripts/ci-checks.sh fuzz does both).

Each run starts from the committed seeds (tests/fuzz/corpus/<target>) plus what earlier
runs found (<build>/fuzz-corpus/<target>), and adds new finds there, never to the committed
seeds. A crash, a broken invariant, a timeout or a leak leaves its input in
<build>/fuzz-findings/<target>/ (emptied at the start of each run of that target) and
fails the script.
EOF
}

while (($#)); do
    case $1 in
        --seconds|--jobs)
            (($# >= 2)) || { echo "$1 needs a number" >&2; usage >&2; exit 2; }
            if [[ $1 == --seconds ]]; then seconds=$2; else jobs=$2; fi
            shift 2 ;;
        -h|--help) usage; exit 0 ;;
        -*) echo "unknown option $1" >&2; usage >&2; exit 2 ;;
        *) wanted+=("$1"); shift ;;
    esac
done

list=$build/fuzz-targets.txt
if [[ ! -f $list ]]; then
    echo "no $list: configure and build $build with -DVELLOMAR_FUZZ=ON first" >&2
    exit 2
fi

declare -A program seeds dict
names=()
while IFS='|' read -r name exe corpus dictionary; do
    [[ -z $name ]] && continue
    program[$name]=$exe seeds[$name]=$corpus dict[$name]=$dictionary
    names+=("$name")
done < "$list"

if ((${#wanted[@]})); then
    for name in "${wanted[@]}"; do
        [[ -n ${program[$name]:-} ]] || { echo "no fuzz target '$name' (have: ${names[*]})" >&2; exit 2; }
    done
    names=("${wanted[@]}")
fi

# libFuzzer reports leaks itself; the sanitizers must end the run on their first report.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_one() {
    local name=$1 work=$build/fuzz-corpus/$1 findings=$build/fuzz-findings/$1/ log=$build/fuzz-logs/$1.log
    rm -rf "$findings"
    mkdir -p "$work" "$findings" "$(dirname "$log")"
    local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1
                -artifact_prefix="$findings")
    [[ -n ${dict[$name]} ]] && args+=(-dict="${dict[$name]}")
    "${program[$name]}" "${args[@]}" "$work" "${seeds[$name]}" > "$log" 2>&1
}

declare -A pid_of
failed=()
for name in "${names[@]}"; do
    while (($(jobs -rp | wc -l) >= jobs)); do
        wait -n || true
    done
    echo "fuzzing $name for ${seconds}s"
    run_one "$name" &
    pid_of[$name]=$!
done

for name in "${names[@]}"; do
    log=$build/fuzz-logs/$name.log
    status=ok
    if ! wait "${pid_of[$name]}" || [[ -n $(ls -A "$build/fuzz-findings/$name") ]]; then
        status=FAILED
        failed+=("$name")
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    corpus=$(find "$build/fuzz-corpus/$name" -type f | wc -l)
    printf 'fuzz %-8s %-6s %10s executions, %6s per second, %5s inputs in its corpus\n' \
        "$name" "$status" "${runs:-?}" "${rate:-?}" "$corpus"
    if [[ $status != ok ]]; then
        echo "---- $log (last 60 lines)"
        tail -n 60 "$log"
        echo "---- findings: $build/fuzz-findings/$name/"
    fi
done

((${#failed[@]} == 0))
