#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, run and test, and only those
# that are missing. Safe to run again and again.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    juce-modules-source
    libasound2-dev libjack-jackd2-dev libcurl4-openssl-dev
    libfreetype-dev libfontconfig1-dev fonts-dejavu-core fonts-bebas-neue
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
    libgl1-mesa-dev
    libgtest-dev googletest libbenchmark-dev
    xvfb xauth
    # Reads the panels' painted tagline in the artwork tests.
    tesseract-ocr
    # The sanitizer and fuzzing builds, the real-time check's root folder and the audio
    # server the end-to-end test plays through (scripts/ci-checks.sh, tests/e2e).
    clang-14 libclang-rt-14-dev llvm-14 debootstrap jackd2
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$p")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
