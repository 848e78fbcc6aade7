#!/usr/bin/env bash
# Installs what is missing, builds the standalone app "Vellomar Tulo" and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build_dir=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"

"$root/scripts/build.sh" Vellomar_Standalone
app="$build_dir/source/Vellomar_artefacts/${BUILD_TYPE:-Release}/Standalone/Vellomar Tulo"
exec "$app" "$@"
