#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang-14 with the address and undefined
# sanitizers, sharing the sanitize preset's build) and runs each for as long as asked, all in
# parallel, from its seed corpus in tests/fuzz/corpus/<target>/ (new inputs go to
# build/sanitize/corpus/<target>/, crashes to build/sanitize/crashes/). Prints each target's
# run length and executions per second; exits 1 when one found a problem.
#   scripts/fuzz.sh [--seconds S] [--jobs J] [--only TARGET]   (default: 60 s each)
#   scripts/fuzz.sh --available    exits 0 when clang's libFuzzer is installed
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
targets=(fuzz_stored_prefs fuzz_remote_config fuzz_service_settings fuzz_content_file)
seconds=60
jobs="$(nproc)"
only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --available)
      command -v clang++-14 >/dev/null &&
        ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1
      exit $? ;;
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    *) echo "fuzz: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
if [ -n "$only" ]; then
  targets=("$only")
fi
cd "$root"
if [ ! -f build/sanitize/CMakeCache.txt ]; then
  cmake --preset fuzz >/dev/null
fi
cmake --build build/sanitize -j "$jobs" --target "${targets[@]}"

out="$root/build/sanitize"
mkdir -p "$out/crashes" "$out/logs"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  # -rss_limit_mb: a parser that allocates without bound is a finding, not a host problem.
  "$out/tests/fuzz/$t" "$out/corpus/$t" "$root/tests/fuzz/corpus/$t" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$t-" >"$out/logs/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if ! wait "${pids[$i]}"; then
    status=1
    echo "fuzz: $t FOUND A PROBLEM (see $out/logs/$t.log and $out/crashes/)" >&2
    grep -E "ERROR|runtime error|SUMMARY" "$out/logs/$t.log" | head -5 >&2 || true
  fi
  runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$out/logs/$t.log")
  secs=$(awk '/Done [0-9]+ runs in/ { print $(NF-1) }' "$out/logs/$t.log")
  cov=$(grep -oE "cov: [0-9]+" "$out/logs/$t.log" | tail -1)
  echo "fuzz: $t: ${runs:-?} runs in ${secs:-$seconds} s ($( [ -n "$runs" ] && awk -v r="$runs" -v s="${secs:-$seconds}" 'BEGIN { printf "%d", r / (s > 0 ? s : 1) }' || echo '?') exec/s), ${cov:-cov ?}"
done
exit "$status"
