#!/usr/bin/env bash
# Plays one key script with the native headless runner and with its WebAssembly build under
# node, with the same options, and fails unless both exit alike and write the same trace.
#   same-traces.sh NATIVE_PLIMBO WASM_PLIMBO_JS GAME_DIR KEYS
set -euo pipefail
native="$1" wasm="$2" gamedir="$3" keys="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

name="$(basename "$keys" .keys)"
last="$(grep -E '^[[:space:]]*[0-9]+' "$keys" | tail -1 | awk '{print $1}')"
args=(--headless --game-dir "$gamedir" --input "$keys" --frames "$last")
if [[ "$name" =~ ^Level([0-9]+)$ ]]; then
  args+=(--level "${BASH_REMATCH[1]}")
fi
native_status=0
"$native" "${args[@]}" --trace "$work/native.jsonl" || native_status=$?
wasm_status=0
node --no-experimental-fetch "$wasm" "${args[@]}" --trace "$work/wasm.jsonl" || wasm_status=$?
if [ "$native_status" != "$wasm_status" ]; then
  echo "exit status: native $native_status, WebAssembly $wasm_status" >&2
  exit 1
fi
if ! cmp "$work/native.jsonl" "$work/wasm.jsonl"; then
  diff "$work/native.jsonl" "$work/wasm.jsonl" | head -5 >&2
  exit 1
fi
echo "$name: $(wc -l < "$work/native.jsonl") trace lines alike over $last flips"
