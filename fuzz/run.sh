#!/bin/bash
# Builds the script fuzz target with clang in its own build directory and runs it on a fresh
# copy of the seed corpus. Arguments: seconds to run (default 60) or libFuzzer flags such as
# -max_total_time=60; inputs that crash, leak or hang are written into the build directory.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${QUIRINEL_FUZZ_BUILD:-$root/build-fuzz}
work=$root/fuzz-corpus-work

flags=()
for arg in "$@"; do
    if [[ $arg =~ ^[0-9]+$ ]]; then flags+=("-max_total_time=$arg"); else flags+=("$arg"); fi
done
[[ " ${flags[*]-} " == *" -max_total_time="* ]] || flags+=("-max_total_time=60")
# An input that takes longer than this is a fault (a hang), not something to wait for.
[[ " ${flags[*]} " == *" -timeout="* ]] || flags+=("-timeout=20")

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUIRINEL_FUZZ=ON -DQUIRINEL_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzz_script -j2

rm -rf "$work"
mkdir -p "$work"
cp "$here"/corpus/* "$work"/

mkdir -p -m 700 "$build/xdg-runtime"
export XDG_RUNTIME_DIR="$build/xdg-runtime" QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
status=0
"$build/fuzz/fuzz_script" -print_final_stats=1 \
    -artifact_prefix="$build/" "${flags[@]}" "$work" 2>&1 | tee "$build/fuzz.log" || status=$?
echo "executions: $(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz.log")"
exit "$status"
