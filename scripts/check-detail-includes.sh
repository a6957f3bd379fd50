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

# A folder may be the include root of several targets (a library and the test
# fixtures declared beside it): each of their prefixes counts as its own.
declare -A prefixes_of_folder
while IFS= read -r link; do
  folder=$(readlink -f "$link") || continue
  [ -d "$folder" ] || continue
  prefixes_of_folder[$folder]+="${link#"$include_root"/*/} "
done < <(find "$include_root" -mindepth 2 -type l)

# Sets owners to the include prefixes of the targets whose folder holds file $1.
owners_of() {
  local folder=${1%/*}
  owners=
  while [ "${#folder}" -ge "${#source_root}" ]; do
    owners=${prefixes_of_folder[$folder]:-}
    [ -n "$owners" ] && return
    folder=${folder%/*}
  done
}

# Whether header $1 is one of the owners' own.
owns() {
  local prefix
  for prefix in $owners; do
    [[ $1 == "$prefix"/* ]] && return 0
  done
  return 1
}

failures=0
# grep --null ends each file name with a NUL, so a name may hold any character.
while IFS= read -r -d '' file && IFS= read -r include; do
  [[ $file == ./build*/* ]] && continue # the build trees of this checkout
  header=${include#*[\"<]}
  header=${header%%[\">]*}
  file=${file#./}
  owners_of "$source_root/$file"
  if ! owns "$header"; then
    echo "$file includes another target's private header $header" >&2
    failures=$((failures + 1))
  fi
done < <(cd "$source_root" && grep -rnoE --null --include='*.h' --include='*.cpp' --exclude-dir=.git \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]*/detail/[^>"]*[>"]' .)

if [ "$failures" -gt 0 ]; then
  echo "$failures includes reach into another target's detail/ folder" >&2
  exit 1
fi
