#!/usr/bin/env bash
# Launch, memory and idle CPU of the desktop game in a virtual display (software GL), read from
# the game's own frame statistics and /proc. Not part of CI: it takes about a minute.
#
#   xvfb-run -s "-screen 0 1080x1920x24" bench/desktop_measure.sh [build/release/courtside] [games]
#
# Prints the frame-statistics summary of a launch to the home screen (launch ad closed), RSS on
# the home screen, idle CPU there over 10 s, then RSS after each of `games` short games (ads off,
# so the clicks land on the game) and the summary of that run.
set -euo pipefail
# Without a sound card the sound device is SDL's disk driver, so the figures include the mixer
# and the clips it holds, as on a machine with sound.
if [ ! -d /dev/snd ] && [ -z "${SDL_AUDIODRIVER:-}" ]; then
    export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
fi
bin=${1:-build/release/courtside}
games=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rss() { awk '/VmRSS/ {printf "%.1f MiB", $2 / 1024}' /proc/$1/status; }
cpu_ticks() { awk '{print $14 + $15}' /proc/$1/stat; }
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
window_of() {
    for _ in $(seq 50); do
        win=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1) && [ -n "$win" ] && return 0
        sleep 0.1
    done
    echo "no window" >&2
    exit 1
}

echo "== launch, home screen, idle"
"$bin" --data-dir "$work/a" --frame-stats "$work/launch.txt" 2>"$work/launch.err" &
pid=$!
window_of $pid
# The launch ad's close button (540x960 window), as soon as the ad is up (about 2.1 s, at the end
# of the boot's fourth wait). A click before it lands on the loading screen, one after it too: the
# home screen comes 0.5 s later.
start=$(date +%s.%N)
for at in 1.9 2.0 2.1 2.2 2.3 2.4; do
    wait_s=$(echo "$at - ($(date +%s.%N) - $start)" | bc)
    [[ $wait_s == -* ]] || sleep "$wait_s"
    click 485 55
done
sleep 3
echo "home screen RSS: $(rss $pid)"
t0=$(cpu_ticks $pid)
sleep 10
t1=$(cpu_ticks $pid)
echo "idle CPU: $(( (t1 - t0) * 100 / $(getconf CLK_TCK) / 10 )) % of one core"
kill -TERM $pid
wait $pid || true
grep "frame stats" "$work/launch.err"
echo "longest frames (frame ms update draw uploads decodes):"
grep -v '^#' "$work/launch.txt" | sort -k2 -n -r | sed -n 1,3p

echo "== $games games"
echo '{"ads_fill": false}' >"$work/noads.json"
"$bin" --data-dir "$work/b" --settings "$work/noads.json" --frame-stats "$work/games.txt" 2>"$work/games.err" &
pid=$!
window_of $pid
sleep 4
click 270 730  # PLAY on the home screen
for g in $(seq "$games"); do
    sleep 1.5
    click 270 500  # the first touch serves
    xdotool mousemove 0 0  # the pointer leaves the window: the racket stays, the ball lands
    sleep 6
    echo "after game $g RSS: $(rss $pid)"
    click 325 790  # PLAY again on the end screen
done
kill -TERM $pid
wait $pid || true
grep "frame stats" "$work/games.err"
echo "longest frames (frame ms update draw uploads decodes):"
grep -v '^#' "$work/games.txt" | sort -k2 -n -r | sed -n 1,3p
