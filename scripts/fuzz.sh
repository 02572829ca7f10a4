#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while over its stored corpus
# (fuzz/corpus/<target>; new inputs go to the build folder, never into the repository).
# A crash leaves its input in <build>/fuzz-artifacts: add it to the target's corpus once fixed.
# Usage: scripts/fuzz.sh [build-dir] [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build-fuzz}"
TIME="${2:-20}"
JOBS="${PX_JOBS:-$(nproc)}"
TARGETS=(fuzz_jet_rewrite fuzz_jet_sql fuzz_jet_like fuzz_ini fuzz_keyvalue fuzz_wagetax fuzz_minihtml fuzz_inbox
  fuzz_infocheck fuzz_dbus_order fuzz_archive fuzz_backup fuzz_vault fuzz_simbank fuzz_treefile
  fuzz_bc_answer fuzz_konto_antworten
  fuzz_taxdata fuzz_zinsupdate
  fuzz_druckseiten fuzz_zahlungsvorlage
  fuzz_transferdatei fuzz_svc_request fuzz_ibd_tochar fuzz_nb_response
  fuzz_dtaus fuzz_rentenstream fuzz_netbanklite
  fuzz_tablecapture fuzz_qif
  fuzz_mt940 fuzz_mcrecords
  fuzz_vcard fuzz_mobil fuzz_online_admin)
TARGETS+=(fuzz_mml)

CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD" -G Ninja -DPX_FUZZ=ON -DPX_WERROR=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target "${TARGETS[@]}"
source scripts/sanitize-env.sh
# A smaller quarantine keeps five fuzzers side by side within a small machine's memory.
export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=64"

WORK="$BUILD/fuzz-work"
rm -rf "$WORK"
mkdir -p "$WORK" "$BUILD/fuzz-artifacts"
# One target per core at a time: on an oversubscribed machine a slow but sound input (a keyed database
# open derives its key anew) passes libFuzzer's hang limit and is reported as a hang.
PAR="${PX_FUZZ_PARALLEL:-$(nproc)}"
for t in "${TARGETS[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$PAR" ]; do wait -n || true; done
  mkdir -p "$WORK/$t"
  opts=()
  case "$t" in
    fuzz_jet_rewrite | fuzz_jet_sql) opts=(-dict=fuzz/jet.dict) ;;
    # Slowness there grows with the length: long inputs find it.
    fuzz_minihtml) opts=(-max_len=65536) ;;
    # Stored deep documents are cut to this; past the nesting limits all the same.
    fuzz_infocheck | fuzz_dbus_order) opts=(-max_len=16384) ;;
  esac
  (
    rc=0
    "$BUILD/bin/$t" "${opts[@]}" -max_total_time="$TIME" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$BUILD/fuzz-artifacts/$t-" "$WORK/$t" "fuzz/corpus/$t" >"$WORK/$t.log" 2>&1 || rc=$?
    echo "$rc" >"$WORK/$t.rc"
  ) &
done
wait
failed=0
for t in "${TARGETS[@]}"; do
  if [ "$(cat "$WORK/$t.rc" 2>/dev/null || echo 1)" = 0 ]; then
    echo "fuzz: $t ok, $(grep -o 'Done [0-9]* runs' "$WORK/$t.log" || echo '? runs')"
  else
    echo "fuzz: $t FAILED (log: $WORK/$t.log)"
    grep -A40 -E '^==[0-9]+==ERROR|runtime error|deadly signal|Test unit written' "$WORK/$t.log" | head -80 || tail -40 "$WORK/$t.log"
    failed=1
  fi
done
exit "$failed"
