#!/bin/bash
# Instructions and cache misses of one side's key lookups, without simulating the table's fill:
# callgrind starts with its instrumentation off, switched on once the database files stop
# growing; after SECONDS of lookups the profile is dumped (<out>.1) and the run stopped.
# Usage: bench/callgrind_lookups.sh <bench dir> <layer|raw> <out file> [seconds]
set -eu
dir=$1 side=$2 out=$3 seconds=${4:-240}
if [ "$side" = layer ]; then collect='vta::data::DB_Dll::DatosTabla*'; else collect='vta::bench::RawSqlite::firstText*'; fi
valgrind --tool=callgrind --cache-sim=yes --instr-atstart=no --callgrind-out-file="$out" \
    --toggle-collect="$collect" "$dir/bench_data_layer" 100000 sqlite "$side" 1000000 >"$out.log" 2>&1 &
pid=$!
sleep 10
last=-1 stable=0
while [ $stable -lt 8 ]; do
    size=0
    for fd in /proc/$pid/fd/*; do
        target=$(readlink "$fd" 2>/dev/null || true)
        case "$target" in *.sqlite*) size=$((size + $(stat -c %s "$target" 2>/dev/null || echo 0))) ;; esac
    done
    if [ $size -eq $last ] && [ $size -gt 1000000 ]; then stable=$((stable + 1)); else stable=0; fi
    last=$size
    sleep 2
done
callgrind_control -i on $pid >/dev/null
sleep "$seconds"
callgrind_control -d $pid >/dev/null
sleep 5
kill $pid
