#!/usr/bin/env bash
# Builds the real-time tests (tests/realtime) with clang's RealtimeSanitizer and runs them.
#
# RealtimeSanitizer came with clang 20; Debian 12 has clang 14. So this keeps a Debian
# unstable root folder inside the build folder, made with debootstrap from Debian's own
# archive, installs clang and its runtime there, copies Debian 12's JUCE 7.0.5 in (the
# version the project builds against), and configures, builds and runs inside it with the
# source tree mounted read-only. Mounts are made in a private mount namespace, so they
# vanish with this script whatever happens. Needs root (debootstrap, chroot, mount).
#
#   scripts/rtsan.sh                 # build folder build-ci-rtsan, clang 22
#   scripts/rtsan.sh --prepare       # only make or update the root folder
#   RTSAN_DIR=... RTSAN_CLANG=23 scripts/rtsan.sh
set -euo pipefail

prepare_only=false
[[ ${1:-} == --prepare ]] && prepare_only=true

root=$(cd "$(dirname "$0")/.." && pwd)
build=${RTSAN_DIR:-$root/build-ci-rtsan}
clang=${RTSAN_CLANG:-22}
suite=${RTSAN_SUITE:-unstable}
mirror=${RTSAN_MIRROR:-http://deb.debian.org/debian}
sysroot=$build/debian-$suite
jobs=${JOBS:-$(nproc)}

if [[ $(id -u) -ne 0 ]]; then
    echo "rtsan.sh needs root: it runs debootstrap, chroot and mount" >&2
    exit 1
fi

packages=(
    "clang-$clang" "libclang-rt-$clang-dev" "llvm-$clang"
    cmake make pkg-config ccache libgtest-dev
    libfreetype-dev libfontconfig-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
    libasound2-dev libjack-jackd2-dev libcurl4-openssl-dev
)
stamp=$sysroot/.vellomar-packages

mkdir -p "$build"
if [[ ! -f $stamp || "$(cat "$stamp")" != "${packages[*]}" ]]; then
    if [[ ! -x $sysroot/usr/bin/apt-get ]]; then
        echo "Making a Debian $suite root in $sysroot"
        rm -rf "$sysroot"
        debootstrap --variant=minbase --include="$(IFS=,; echo "${packages[*]}")" \
            "$suite" "$sysroot" "$mirror"
    else
        echo "Updating the Debian $suite root in $sysroot"
        chroot "$sysroot" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        chroot "$sysroot" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${packages[@]}"
    fi
    echo "${packages[*]}" > "$stamp"
fi

# Debian 12's JUCE, module sources, CMake package and juceaide, as the host build uses them.
for path in /usr/share/juce /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 /usr/lib/x86_64-linux-gnu/juce; do
    rm -rf "${sysroot:?}$path"
    mkdir -p "$(dirname "$sysroot$path")"
    cp -a "$path" "$sysroot$path"
done

# That JUCE reads JPEG through the system's jpeglib.h with JPEG_INTERNALS defined, which
# includes jpegint.h; libjpeg-turbo 3 (Debian unstable) no longer installs that header. The
# loader uses none of its internals, so Debian 12's copy of it is put where the compiler
# looks after the system's own folder.
mkdir -p "$sysroot/usr/local/include"
cp /usr/include/jpegint.h "$sysroot/usr/local/include/jpegint.h"

mkdir -p "$sysroot/src" "$sysroot/build"
$prepare_only && exit 0

inside=$(cat <<EOF
set -euo pipefail
export PATH=/usr/lib/llvm-$clang/bin:/usr/local/bin:/usr/bin:/bin HOME=/root LANG=C.UTF-8
export CCACHE_DIR=/root/.cache/ccache
cmake -S /src -B /build \
    -DCMAKE_C_COMPILER=clang-$clang -DCMAKE_CXX_COMPILER=clang++-$clang \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG" \
    -DVELLOMAR_RTSAN=ON -DVELLOMAR_WERROR=OFF \
    -DVELLOMAR_BUILD_BENCHMARKS=OFF -DVELLOMAR_BUILD_TOOLS=OFF > /build/configure.log
cmake --build /build -j$jobs --target realtime_tests
cd /build
RTSAN_OPTIONS=halt_on_error=1 ctest -R '^realtime_tests\$' --output-on-failure
EOF
)

unshare --mount --propagation private bash -euo pipefail -c '
    sysroot=$1 source=$2 script=$3
    mount -t proc proc "$sysroot/proc"
    mount --rbind /dev "$sysroot/dev"
    mount --bind "$source" "$sysroot/src"
    mount -o remount,bind,ro "$sysroot/src"
    chroot "$sysroot" /usr/bin/env -i bash -c "$script"
' rtsan "$sysroot" "$root" "$inside"
