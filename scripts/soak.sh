#!/usr/bin/env bash
# Soak: plays N matches headless with the autopilot (brakko --headless --autoplay --matches N)
# and samples the process's resident memory after every match. Prints the figure after the
# warm-up match and after the last, the growth between them, and the growth per match; with
# --max-kb-per-match B it fails (exit 1) when the growth per match passes B KB. The growth is
# that of the anonymous resident memory (heap, stacks: what the process itself holds); the
# whole resident figure is printed beside it, but its file-backed part (the executable's pages)
# comes and goes with the machine's page cache.
#   scripts/soak.sh [--matches N] [--warmup W] [--brakko PATH] [--max-kb-per-match B]
# Defaults: 1000 matches, warm-up 20, the release build (built first when PATH is not given).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
matches=1000
warmup=20
brakko=""
max_kb=""
seed=11
while [ $# -gt 0 ]; do
  case "$1" in
    --matches) matches="$2"; shift 2 ;;
    --warmup) warmup="$2"; shift 2 ;;
    --brakko) brakko="$2"; shift 2 ;;
    --max-kb-per-match) max_kb="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    *) echo "soak: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
if [ "$warmup" -ge "$matches" ]; then
  echo "soak: the warm-up ($warmup) must be shorter than the run ($matches)" >&2
  exit 2
fi
if [ -z "$brakko" ]; then
  cd "$root"
  cmake --preset release >/dev/null
  cmake --build --preset release --target brakko >/dev/null
  brakko="$root/build/release/app/brakko"
fi

data="$(mktemp -d "${TMPDIR:-/tmp}/brakko-soak.XXXXXX")"
fifo="$data/out"
mkfifo "$fifo"
# One match more than measured: the process is still playing when the last figure is read.
"$brakko" --headless --autoplay --matches "$((matches + 1))" --seed "$seed" \
  --data-dir "$data/save" >"$fifo" 2>"$data/stderr" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0; }
anon_kb() { awk '/^RssAnon:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0; }

at_warmup=0
last=0
played=0
start=$(date +%s)
while IFS= read -r line; do
  if [[ "$line" =~ ^match\ ([0-9]+): ]]; then
    played="${BASH_REMATCH[1]}"
    last="$(anon_kb)"
    if [ "$played" -eq "$warmup" ]; then
      at_warmup="$last"
      echo "soak: match $played (end of the warm-up), anonymous $last KB, resident $(rss_kb) KB"
    fi
    if [ $((played % 100)) -eq 0 ]; then
      echo "soak: match $played, anonymous $last KB, resident $(rss_kb) KB"
    fi
    if [ "$played" -eq "$matches" ]; then
      break
    fi
  fi
done <"$fifo"
if [ "$played" -ne "$matches" ] || [ "$last" -eq 0 ]; then
  status=0
  wait "$pid" || status=$?
  echo "soak: brakko ended with $status after $played of $matches matches" >&2
  tail -20 "$data/stderr" >&2
  exit 1
fi
seconds=$(( $(date +%s) - start ))
growth=$((last - at_warmup))
awk -v w="$warmup" -v n="$matches" -v a="$at_warmup" -v b="$last" -v g="$growth" -v s="$seconds" \
  'BEGIN { printf "soak: %d matches in %d s; anonymous resident after match %d: %d KB, after match %d: %d KB; growth %d KB (%.2f %%), %.2f KB per match\n", n, s, w, a, n, b, g, (a > 0 ? 100.0 * g / a : 0), g / (n - w) }'
if [ -n "$max_kb" ]; then
  if awk -v g="$growth" -v n="$((matches - warmup))" -v m="$max_kb" 'BEGIN { exit !(g / n > m) }'; then
    echo "soak: anonymous resident memory grew more than $max_kb KB per match" >&2
    exit 1
  fi
fi
