#!/usr/bin/env bash
# The main job in its short form (a few hundred ticks), so it cannot rot:
# it ends well, lists its snapshots, and says nothing is missing from the
# demo's own resource folder: any warning or error line naming one of its
# files (a picture, a sheet, a frame, a table) fails it, so the demo's world
# stays whole as the road's screens grow.
#   demo_short.sh HOST OUTDIR
set -u
host=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
if ! "$host" demo --ticks 300 --out "$out" >"$out/stdout.txt" 2>"$out/stderr.txt"; then
  echo "host demo failed:"; tail -n 40 "$out/stderr.txt"; exit 1
fi
grep -q '^demo: [0-9]* snapshots in ' "$out/stdout.txt" || { echo "no snapshot list"; exit 1; }
# The pictures are numbered in one sequence in the order taken: 01, 02, ...
# with no number twice and none left out, and the city's is among them.
sed -n '/^demo: [0-9]* snapshots in /,$p' "$out/stdout.txt" | sed -n 's|^  .*/\([0-9][0-9]\)_[a-z_]*\.png$|\1|p' \
  >"$out/numbers.txt"
seq -w 1 "$(wc -l <"$out/numbers.txt")" | sed 's/^0*\([0-9]\)$/0\1/' | diff -q - "$out/numbers.txt" >/dev/null \
  || { echo "the snapshots are not numbered 01..N in one sequence:"; cat "$out/numbers.txt"; exit 1; }
grep -Eq '^  .*/[0-9][0-9]_city\.png$' "$out/stdout.txt" || { echo "no picture of the city"; exit 1; }
# The city's picture is taken once the seven-day targets are put away.
first_close=$(grep -n -m1 '^road:   close the seven-day targets$' "$out/stdout.txt" | cut -d: -f1)
first_city=$(grep -n -m1 '^road: screen MainUI (city)$' "$out/stdout.txt" | cut -d: -f1)
[ -n "$first_close" ] && [ -n "$first_city" ] && [ "$first_close" -lt "$first_city" ] \
  || { echo "the city was pictured under the seven-day targets"; exit 1; }
# Both matches are printed: each with its kick-off; skills name their player.
[ "$(grep -c ' kick-off (first half)$' "$out/stdout.txt")" -ge 2 ] || { echo "a match printed no kick-off"; exit 1; }
if grep -Eq ' skill .* by [0-9]+$' "$out/stdout.txt"; then
  echo "a skill line names a number, not a player:"; grep -Em3 ' skill .* by [0-9]+$' "$out/stdout.txt"; exit 1
fi
# Lines about a file: a resource-like name after the tag.
grep -E '^[WE]/[A-Za-z]+: ' "$out/stderr.txt" | grep -E '[A-Za-z0-9_]\.(png|plist|xml|bin|ccz|jpg)\b' \
  >"$out/missing.txt"
if [ -s "$out/missing.txt" ]; then
  echo "the demo's world lacks files (make them with host/demo_res's scripts):"
  cat "$out/missing.txt"
  exit 1
fi
# A picture asked for by no name is a screen's fault, not the folder's.
if grep -q 'refused resource name: $' "$out/stderr.txt"; then
  echo "a resource was asked for by an empty name:"; grep -m3 'refused resource name' "$out/stderr.txt"; exit 1
fi
echo "demo_short: no warning about the demo's own files"
