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
