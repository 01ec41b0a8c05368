#!/usr/bin/env bash
# Compiles every tune of this folder into OUTDIR/NAME.mid with abc2midi.
# abc2midi exits 0 even when a bar or a voice has the wrong length, so any
# warning or error it prints fails the build: a tune that drifts out of step
# would loop badly in the game.
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 OUTDIR" >&2
  exit 2
fi
outdir=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if ! command -v abc2midi >/dev/null; then
  echo "build.sh: abc2midi not found (Debian package abcmidi)" >&2
  exit 1
fi
mkdir -p "$outdir"

shopt -s nullglob
tunes=("$here"/*.abc)
if [[ ${#tunes[@]} -eq 0 ]]; then
  echo "build.sh: no .abc tunes in $here" >&2
  exit 1
fi

failed=0
for src in "${tunes[@]}"; do
  name=$(basename "$src" .abc)
  out="$outdir/$name.mid"
  tmp="$out.tmp"
  log=$(abc2midi "$src" -o "$tmp" 2>&1) || {
    echo "build.sh: abc2midi failed on $name.abc" >&2
    echo "$log" >&2
    rm -f "$tmp"
    failed=1
    continue
  }
  # Everything beyond the version banner and the "writing" line is a complaint.
  complaints=$(grep -v -E '^[0-9]+\.[0-9]+ .*abc2midi$|^writing MIDI file' <<<"$log" || true)
  if [[ -n "$complaints" || ! -s "$tmp" ]]; then
    echo "build.sh: $name.abc does not compile cleanly:" >&2
    echo "$complaints" >&2
    rm -f "$tmp"
    failed=1
    continue
  fi
  mv -f "$tmp" "$out"
done

if [[ $failed -ne 0 ]]; then
  exit 1
fi
