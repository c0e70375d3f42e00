#!/usr/bin/env bash
# The batch report against a pandas script and against the floor, on 1,000
# files of 30 years each, or on the files given (whole-process timings,
# median of RUNS runs):
#   bench/batch_bench.sh [RUNS [FILE...]]
# Builds build-bench/ (Release) if needed, installs python3-pandas (a tool of
# this benchmark only, not of the build), writes the files once into
# $TMPDIR/drainedf-bench/batch-30/. DRAINEDF_BENCH_REPORT names another
# drainedf to time (an older build, for before and after).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages python3-pandas
RUNS=${1:-5}
shift || true
BUILD=build-bench
[ -f "$BUILD/CMakeCache.txt" ] ||
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DDRAINEDF_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" -j6 --target drainedf plotgen plotfloor >/dev/null

DIR=${TMPDIR:-/tmp}/drainedf-bench/batch-30
if [ ! -f "$DIR/complete" ]; then
  mkdir -p "$DIR"
  for i in $(seq -w 0 999); do
    "$BUILD/tools/plotgen/plotgen" --years 30 --seed "$((10#$i + 1))" --out "$DIR/r$i.plt" 2>/dev/null
  done
  touch "$DIR/complete"
fi
if [ $# -gt 0 ]; then FILES=("$@"); else FILES=("$DIR"/r*.plt); fi
cat "${FILES[@]}" >/dev/null  # into the page cache

# Debian's Python, which python3-pandas serves (not whatever python3 comes
# first on the PATH).
PYTHON=/usr/bin/python3
REPORT=${DRAINEDF_BENCH_REPORT:-$BUILD/src/drainedf}
"$PYTHON" - "$RUNS" "$BUILD" "$PYTHON" "$REPORT" "${FILES[@]}" <<'PY'
import os, statistics, subprocess, sys, time
runs, build, python, report, files = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
cores = len(os.sched_getaffinity(0))  # the cores this run may use (taskset)

def seconds(command):
    start = time.perf_counter()
    run = subprocess.run(command, stdout=subprocess.PIPE)
    if run.returncode != 0:
        sys.exit(f"{command[0]} {command[1]} ... failed with status {run.returncode}")
    out = run.stdout
    return time.perf_counter() - start, out

def parallel_floor():
    """The floor in one process per core, each on its share of the files."""
    start = time.perf_counter()
    share = [files[i::cores] for i in range(cores)]
    running = [subprocess.Popen([f"{build}/bench/plotfloor", *s], stdout=subprocess.DEVNULL) for s in share]
    for r in running:
        r.wait()
    return time.perf_counter() - start

batch, floor, spread = [], [], []
for _ in range(runs):
    batch.append(seconds([report, "--report", *files, "--csv"])[0])
    floor.append(float(seconds([f"{build}/bench/plotfloor", *files])[1].split()[0]))
    spread.append(parallel_floor())
pandas = [seconds([python, "bench/pandas_report.py", *files])[0] for _ in range(max(1, runs // 3))]
b, f, p = statistics.median(batch), statistics.median(floor), statistics.median(pandas)
q = statistics.median(spread)
print(f"{len(files)} files, {cores} cores, medians of {runs} runs (pandas {len(pandas)})")
print(f"drainedf --report --csv   {b * 1e3:9.1f} ms")
print(f"pandas script             {p * 1e3:9.1f} ms   drainedf / pandas = {b / p:.4f}")
print(f"floor summed over files   {f * 1e3:9.1f} ms")
print(f"floor summed / cores      {f / cores * 1e3:9.1f} ms   drainedf / (floor / cores) = {b / (f / cores):.2f}")
print(f"floor, {cores} processes at once {q * 1e3:6.1f} ms   drainedf / that = {b / q:.2f}")
PY
