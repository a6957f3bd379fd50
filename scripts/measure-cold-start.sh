#!/usr/bin/env bash
# Measures the cold start of Zor2 with the data centre, after a first run has
# registered the market's code tables: from the program's start to the data
# centre holding the full market (the login's base initialisation from the
# local tables) and to the servers' first publication on the live connection,
# read from the time stamps of the terminal's log. Logs in with the host
# tests' demo-account package; needs a built tree.
# Usage: scripts/measure-cold-start.sh [runs]   (default 5; medians printed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZOR_BUILD_DIR:-$root/build}
runs=${1:-5}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/ZorSoft"
printf 'HostFixtureLogin\nQuoteStore\n' > "$data/ZorSoft/SysPlugIn.ini"
log=$data/ZorSoft/Log_Zor/Zor2/Log_Zor2.txt
full='共有股票 [0-9]{4,}条'
publication='PUB_HQINIT_FINISH_V1'

# Milliseconds of the day of a "hh:mm:ss.zzz" China time.
ms_of_day() { awk -F'[:.]' '{ print (($1 * 60 + $2) * 60 + $3) * 1000 + $4 }' <<<"$1"; }

# The log's first line after line $1 that matches the pattern, as ms of the day.
logged_at() {
  local line
  line=$(tail -n +"$(($1 + 1))" "$log" 2>/dev/null | grep -E -m1 "$2" || true)
  [[ -n $line ]] && ms_of_day "$(cut -c7-18 <<<"$line")"
}

# Starts Zor2, waits until the log shows the stop pattern, closes it and
# prints the milliseconds from its start to each pattern.
run_until() {
  local stop=$1; shift
  local before; before=$( (wc -l <"$log") 2>/dev/null || echo 0)
  local start; start=$(ms_of_day "$(TZ=Asia/Shanghai date +%H:%M:%S.%3N)")
  ZOR_DATA_ROOT=$data QT_QPA_PLATFORM=offscreen ZOR_PACKAGE_PATH=$build/lib "$build/bin/Zor2" >/dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 600); do
    [[ -n $(logged_at "$before" "$stop") ]] && break
    sleep 0.1
  done
  kill -TERM "$pid"
  wait "$pid" || true
  for pattern in "$@"; do
    local at; at=$(logged_at "$before" "$pattern")
    printf '%s ' "${at:+$((at - start))}"
  done
  echo
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

echo "first run (registers the code tables), ms to the full market: $(run_until "$full" "$full")"
results=()
for ((i = 1; i <= runs; i++)); do
  results+=("$(run_until "$publication" "$full" "$publication")")
  echo "run $i, ms to the full market and to the first publication: ${results[-1]}"
done
echo "median to the full market: $(printf '%s\n' "${results[@]}" | awk '{ print $1 }' | median) ms"
echo "median to the first publication: $(printf '%s\n' "${results[@]}" | awk '{ print $2 }' | median) ms"
