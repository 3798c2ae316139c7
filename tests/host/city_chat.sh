#!/usr/bin/env bash
# The chat screen over the city against the in-process stand-in chat server:
# the login with the session's sid, its system line and the scripted line in
# channels 0 and 3, then closed with no chat thread left; the sid never in
# the log. A failure names the check and shows what the host printed.
#   city_chat.sh HOST RES OUTDIR
set -u
host=$1 res=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
show() { echo "--- stdout (chat lines and the end):"; grep -E '^(chat|error)' "$out/dump.txt"; tail -n 5 "$out/dump.txt"
         echo "--- stderr:"; tail -n 30 "$out/log.txt"; }
if ! "$host" city --res "$res" --open 1076 --dump --snapshot "$out/chat.png" >"$out/dump.txt" 2>"$out/log.txt"; then
  echo "host city --open 1076 failed"; show; exit 1
fi
expect() {  # pattern, what it shows
  grep -q -- "$1" "$out/dump.txt" || { echo "not printed: $2"; show; exit 1; }
}
expect '^chat: login sent$' "the login"
expect '^chat: channel 0: .*joined the chat' "the system line in channel 0"
expect '^chat: channel 0: .*\[Stand-in\]:hello$' "the scripted line in channel 0"
expect '^chat: channel 3: .*\[Stand-in\]:hello$' "the scripted line in channel 3"
expect 'ChatController tag=1076' "the chat screen in the scene"
expect '^chat: closed$' "the close"
if grep -q 'sid=' "$out/log.txt"; then echo "the log shows a session id:"; grep -m3 'sid=' "$out/log.txt"; exit 1; fi
[ -s "$out/chat.png" ] || { echo "no snapshot"; exit 1; }
