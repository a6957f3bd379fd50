#!/usr/bin/env bash
# Installs what is missing, builds, and starts the terminal Zor2. Arguments go to Zor2.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
exec "$root/build/bin/Zor2" "$@"
