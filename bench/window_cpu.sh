#!/usr/bin/env bash
# CPU use of the release game in a real window on a virtual X display
# (Xvfb; SDL's accelerated renderer there is Mesa's software GL): the share
# of one core from /proc/PID/stat (user + system time) over 10 s, in three
# states: the slot screen idle, the village idle, and spins one after
# another. The tutorial is marked done, privacy answered and energy topped
# up first, so nothing but the state measured is on screen.
#   bench/window_cpu.sh [PROGRAM]   (default build/release/src/reelhaven)
# Prints one line per state, then the frame statistics of the spin run
# (the "Frames" entry of its dump) and the machine's load.
source "$(dirname "${BASH_SOURCE[0]}")/window_common.sh"

# measure NAME SCRIPT: runs the game on SCRIPT, samples its CPU time from
# 4 s to 14 s after the start.
measure() {
  local name="$1" script="$2"
  prepare
  printf '%b' "$script" > "$work/script.txt"
  "$program" --data-dir "$work/data" --config "$work/offline.json" --script "$work/script.txt" >"$work/$name.log" 2>&1 &
  local pid=$! hz
  hz=$(getconf CLK_TCK)
  sleep 4
  local a b
  a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 10
  b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  wait "$pid" || true
  awk -v a="$a" -v b="$b" -v hz="$hz" -v n="$name" 'BEGIN {printf "%-12s %5.1f %% of one core\n", n, (b - a) * 100 / hz / 10}'
}

# The slot screen is the start screen; "down" swipes to the village.
measure "slot idle" 'wait 16\nquit\n'
measure "village idle" 'key down\nwait 16\nquit\n'
spins='wait 1\n'
for _ in $(seq 36); do spins+='key space\nwait 0.45\n'; done
measure "spinning" "${spins}dump $work/spin.json\nquit\n"
python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print('Frames', json.dumps(d.get('Frames', 'no Frames entry')))" "$work/spin.json" 2>/dev/null || true
echo "cores: $(nproc), load: $(cut -d' ' -f1-3 /proc/loadavg)"
