#!/usr/bin/env bash
# The intervals as whole processes (medians of RUNS runs, peak resident size):
# the plain report, the read command alone, the read command with R = 1000
# intervals, and a straightforward NumPy script of the same resampling, whose
# intervals must agree with DrainEDF's to the digit.
#   bench/intervals_bench.sh [RUNS [YEARS...]]       (default: 5 runs; 30 and 1000 years)
# Builds build-bench/ (Release) if needed and installs python3-numpy (a tool
# of this benchmark only, not of the build). The records are written by
# plotgen into $TMPDIR/drainedf-bench/ as the other benchmarks write them.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages "${BENCH_PACKAGES[@]}"
RUNS=${1:-5}
shift || true
YEARS=("$@")
[ ${#YEARS[@]} -gt 0 ] || YEARS=(30 1000)
BUILD=build-bench
[ -f "$BUILD/CMakeCache.txt" ] ||
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DDRAINEDF_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" -j6 --target drainedf plotgen interval_report >/dev/null

DIR=${TMPDIR:-/tmp}/drainedf-bench
mkdir -p "$DIR"
FILES=()
for y in "${YEARS[@]}"; do
  f="$DIR/years-$y.plt"
  [ -f "$f" ] || "$BUILD/tools/plotgen/plotgen" --years "$y" --seed "$((1000 + y))" --out "$f" 2>/dev/null
  FILES+=("$f")
done
cat "${FILES[@]}" >/dev/null  # into the page cache

# Debian's Python, which python3-numpy serves.
/usr/bin/python3 - "$RUNS" "$BUILD" "${FILES[@]}" <<'PY'
import os, statistics, subprocess, sys, tempfile, time
runs, build, files = int(sys.argv[1]), sys.argv[2], sys.argv[3:]

def run(command):
    """Seconds, peak resident MB and standard output of one process. GNU
    time tells the peak: the rusage of a child forked from Python counts the
    pages it shared with Python before its exec."""
    with tempfile.NamedTemporaryFile("r") as peak:
        start = time.perf_counter()
        p = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak.name, *command],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        seconds = time.perf_counter() - start
        if p.returncode != 0:
            sys.exit(f"{' '.join(command)} failed with status {p.returncode}")
        return seconds, int(peak.read().split()[-1]) / 1024, p.stdout

def median(command, times):
    """The median and the least seconds, the largest peak, the first output."""
    results = [run(command) for _ in range(times)]
    seconds = [r[0] for r in results]
    return (statistics.median(seconds), max(r[1] for r in results), results[0][2], min(seconds))

def intervals_part(out):
    text = out.decode()
    return text[text.index("Years:"):]

cores = len(os.sched_getaffinity(0))
print(f"{cores} cores, medians (and the least) of {runs} runs; load {os.getloadavg()[0]:.1f}")
for f in files:
    name = os.path.basename(f)
    plain = median([f"{build}/src/drainedf", "--report", f], runs)
    read = median([f"{build}/bench/interval_report", f, "--plain"], runs)
    ours = median([f"{build}/bench/interval_report", f], runs)
    numpy = median(["/usr/bin/python3", "bench/intervals_numpy.py", f], 1 if "1000" in name else min(runs, 3))
    agree = intervals_part(ours[2]) == intervals_part(numpy[2])
    times = lambda r: f"{r[0]*1e3:9.1f} ms ({r[3]*1e3:8.1f})  {r[1]:6.1f} MB"
    print(f"{name}:")
    print(f"  drainedf --report           {times(plain)}")
    print(f"  read command alone          {times(read)}")
    print(f"  read and R = 1000 intervals {times(ours)}"
          f"  (3x the report + 50 ms: {3*plain[0]*1e3+50:.0f} ms; x{ours[1]/plain[1]:.2f} of its memory)")
    print(f"  NumPy script                {times(numpy)}"
          f"  (x{numpy[0]/ours[0]:.1f} of ours, x{numpy[3]/ours[3]:.1f} of the least;"
          f" intervals {'agree' if agree else 'DIFFER'})")
    if not agree:
        sys.exit(1)
PY
