#!/usr/bin/env bash
# Fails when a source file includes another target's private header, one under a
# detail/ folder. A target's headers are included through its include root (the
# links under <build>/include), so the folder a link points at tells whose a file
# is: the deepest linked folder holding it. A package's own tests sit in its folder
# and may include its detail/ headers; files in no linked folder (benchmarks, shared
# test support) may include none.
#   check-detail-includes.sh <source folder> <build folder>
set -euo pipefail
source_root=$(cd "$1" && pwd -P)
include_root=$2/include

declare -A prefix_of_folder
while IFS= read -r link; do
  prefix=${link#"$include_root"/*/}
  prefix_of_folder[$(readlink -f "$link")]=$prefix
done < <(find "$include_root" -mindepth 2 -type l)

# Sets owner to the include prefix of the target whose folder holds file $1.
owner_of() {
  local folder=${1%/*}
  owner=
  while [ "${#folder}" -ge "${#source_root}" ]; do
    owner=${prefix_of_folder[$folder]:-}
    [ -n "$owner" ] && return
    folder=${folder%/*}
  done
}

failures=0
while IFS= read -r hit; do
  file=${hit%%:*}
  header=${hit#*#include \"}
  header=${header%\"}
  owner_of "$source_root/$file"
  if [ -z "$owner" ] || [[ $header != "$owner"/* ]]; then
    echo "$file includes another target's private header $header" >&2
    failures=$((failures + 1))
  fi
done < <(cd "$source_root" && grep -rnoE '#include "[^"]*/detail/[^"]*"' \
  --include='*.h' --include='*.cpp' --exclude-dir='build*' --exclude-dir=.git . | sed 's#^\./##')

if [ "$failures" -gt 0 ]; then
  echo "$failures includes reach into another target's detail/ folder" >&2
  exit 1
fi
