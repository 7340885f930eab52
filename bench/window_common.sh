# The game in a window on a virtual X display, for the window benchmarks:
# sourced by window_cpu.sh and window_swipes.sh. Sets `program`, `work`
# (a temporary directory) and DISPLAY; prepare() makes a data directory of a
# player past the tutorial, privacy answered, energy topped up.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(realpath "${1:-$root/build/release/src/reelhaven}")"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
echo '{"UrlTimeServer": [], "SheetsServiceBase": "http://127.0.0.1:9"}' > "$work/offline.json"

# Xvfb picks a free display and writes its number to the descriptor.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 30 -u "$fd" display
export DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

prepare() {
  rm -rf "$work/data"
  printf 'frames 2\n' > "$work/first.txt"
  "$program" --headless --data-dir "$work/data" --config "$work/offline.json" --script "$work/first.txt" >/dev/null 2>&1
  python3 - "$work/data/prefs.db" <<'EOF'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
saves = json.loads(db.execute("select value from prefs where key='SaveDatas'").fetchone()[0])
tutor = json.loads(saves["SaveDatas"]["TutorSaveData"]); tutor["Tutors"] = ["FirstTutor"]
saves["SaveDatas"]["TutorSaveData"] = json.dumps(tutor, indent=2)
slot = json.loads(saves["SaveDatas"]["SlotSaveData"]); slot["_energy"] = 5000
saves["SaveDatas"]["SlotSaveData"] = json.dumps(slot, indent=2)
db.execute("update prefs set value=? where key='SaveDatas'", (json.dumps(saves, indent=2),))
db.execute("insert or replace into prefs(key, value) values('PrivacyAccepted', 1)")
db.commit()
EOF
}
