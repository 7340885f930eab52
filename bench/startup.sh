#!/usr/bin/env bash
# Start-up figures of the release game, measured with /usr/bin/time -v:
#   peak RSS of `--headless --frames 60` and the wall time of `--frames 1`
#   (start to the first frame, and out again), ten runs each, medians shown.
# Offline (no time services, sheets on a closed local port) so the network
# does not enter the figures; the data directory is made by a first run.
#   bench/startup.sh [PROGRAM]   (default build/release/src/reelhaven)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$root/build/release/src/reelhaven}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo '{"UrlTimeServer": [], "SheetsServiceBase": "http://127.0.0.1:9"}' > "$work/offline.json"
args=(--headless --data-dir "$work/data" --assets "$root/assets" --config "$work/offline.json")
"$program" "${args[@]}" --frames 5 >/dev/null 2>&1
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
for _ in $(seq 10); do
  /usr/bin/time -v "$program" "${args[@]}" --frames 60 2>&1 >/dev/null | awk '/Maximum resident/ {print $6}'
done | median | awk '{printf "peak RSS, --frames 60: %.1f MB (median of 10)\n", $1 / 1024}'
for _ in $(seq 10); do
  /usr/bin/time -v "$program" "${args[@]}" --frames 1 2>&1 >/dev/null |
    awk '/Elapsed/ {n = split($8, p, ":"); print p[n] + (n > 1 ? p[n-1] * 60 : 0)}'
done | median | awk '{printf "start to first frame, --frames 1: %.0f ms (median of 10)\n", $1 * 1000}'
echo "cores: $(nproc), load: $(cut -d' ' -f1-3 /proc/loadavg)"
