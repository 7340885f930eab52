#!/usr/bin/env bash
# Frame times of swipes between the screens of the release game in a real
# window on a virtual X display (see window_common.sh), from the "Frames"
# entry of the dump: each swipe's own dump covers the swipe alone (the dump
# before it starts a new period). The swipes: the first visits of the
# village and the wheel, the ways back, and visits after 11 s elsewhere
# (when rasters used to be dropped). Also prints the start-up rasterising
# the log reports.
#   bench/window_swipes.sh [PROGRAM]   (default build/release/src/reelhaven)
source "$(dirname "${BASH_SOURCE[0]}")/window_common.sh"
prepare
script='wait 1\ndump '"$work"'/start.json\n'
n=0
swipe() {  # KEY NAME
  n=$((n + 1))
  script+="dump $work/before.json\nkey $1\nwait 0.8\ndump $work/swipe_$(printf %02d $n)_$2.json\n"
}
swipe down slot-to-village-first
swipe up village-to-slot
swipe up slot-to-wheel-first
swipe down wheel-to-slot
script+='wait 11\n'
swipe down slot-to-village-after-11s
script+='wait 11\n'
swipe up village-to-slot-after-11s
script+='wait 11\n'
swipe up slot-to-wheel-after-11s
swipe down wheel-to-slot
script+='quit\n'
printf '%b' "$script" > "$work/script.txt"
"$program" --data-dir "$work/data" --config "$work/offline.json" --script "$work/script.txt" >"$work/log.txt" 2>&1
grep -o "Rasterised.*" "$work/log.txt" || true
python3 - "$work" <<'PY'
import glob, json, os, sys
start = json.load(open(os.path.join(sys.argv[1], "start.json")))["Frames"]
print(f"first second: drawn {start['Drawn']}, worst frame {start['FrameMs']['Worst']} ms (draw {start['DrawMs']['Worst']} ms)")
for path in sorted(glob.glob(os.path.join(sys.argv[1], "swipe_*.json"))):
    f = json.load(open(path))["Frames"]
    name = os.path.basename(path)[9:-5]
    print(f"{name:28} drawn {f['Drawn']:3}  frame median {f['FrameMs']['Median']:6.2f}  p99 {f['FrameMs']['P99']:6.2f}"
          f"  worst {f['FrameMs']['Worst']:6.2f} ms  (draw worst {f['DrawMs']['Worst']:6.2f}, present worst {f['PresentMs']['Worst']:6.2f})")
PY
echo "cores: $(nproc), load: $(cut -d' ' -f1-3 /proc/loadavg)"
