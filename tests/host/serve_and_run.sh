#!/usr/bin/env bash
# "host serve" in one process, the host aimed at it with the options it
# prints: the demo's login road reaches the city load, and a run against an
# update server that announces its library ends with a restart (status 3).
#   serve_and_run.sh HOST RES OUTDIR
set -u
host=$1 res=$2 out=$3
rm -rf "$out" && mkdir -p "$out"

serve() {  # starts a server with the given options; sets pid and opts
    "$host" serve --seconds 60 "$@" >"$out/serve.txt" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        opts=$(sed -n 's/^serve: options: //p' "$out/serve.txt")
        [ -n "$opts" ] && return 0
        sleep 0.1
    done
    echo "host serve printed no options"; kill "$pid"; exit 1
}

serve
eval "\"$host\" demo --ticks 30 --out \"$out/demo\" --res \"$res\" $opts" >"$out/demo.txt" 2>"$out/demo.err"
demo=$?
kill "$pid"; wait "$pid" 2>/dev/null
grep -q "road: city load at step 100" "$out/demo.txt" || { echo "demo road did not reach the city"; cat "$out/demo.txt"; exit 1; }
[ "$demo" -eq 0 ] || { echo "demo failed: $demo"; exit 1; }

serve --library
eval "\"$host\" run --res \"$res\" --frames 3000 --install-dir \"$out/install\" $opts" >"$out/run.txt" 2>"$out/run.err"
run=$?
kill "$pid"; wait "$pid" 2>/dev/null
grep -q "restart requested" "$out/run.txt" || { echo "no restart"; cat "$out/run.txt"; exit 1; }
[ "$run" -eq 3 ] || { echo "run ended with $run, not 3"; exit 1; }
echo "serve and run: ok"
