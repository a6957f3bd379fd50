#!/usr/bin/env bash
# Installs what is missing and builds the whole project into build/ (or the folder
# named by ZOR_BUILD_DIR). Compilations go through ccache, keyed on paths relative
# to the checkout, so a fresh clone on the same machine reuses earlier work.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build=${ZOR_BUILD_DIR:-$root/build}
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
