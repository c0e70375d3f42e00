#!/usr/bin/env python3
"""The bootstrap over whole years the way a NumPy user would write it.

    intervals_numpy.py FILE [--poe P] [--replicates R] [--seed S] [--confidence C]

Reads the plot file with numpy.loadtxt, finds each record's year and month,
and for every replicate joins the drawn years' records, sorts their flows and
picks the annual design flow, the twelve monthly design flows and the band
(the design flow at 0.5 to 50 %) by the same rules as DrainEDF, with NumPy's
single- and double-precision arithmetic. Prints what interval_report prints
after the figures; the seconds of the resampling go to standard error.
"""
import argparse
import math
import sys
import time

import numpy as np

MASK = (1 << 64) - 1


def draws(seed, replicate, n):
    """SplitMix64 from (seed * 2^32 + replicate) mod 2^64: n blocks below n."""
    state = (seed * 2**32 + replicate) & MASK
    out = []
    for _ in range(n):
        state = (state + 0x9E3779B97F4A7C15) & MASK
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        z ^= z >> 31
        out.append((z * n) >> 64)
    return out


def months_of(dates):
    """The month of each date: its day number in single precision, halves to even."""
    year = np.floor(dates)
    leap = (year.astype(np.int64) % 4 == 0).astype(np.int64)
    fraction = (dates.astype(np.float64) - year.astype(np.float64)).astype(np.float32)
    day = np.rint((fraction.astype(np.float64) * (365 + leap)).astype(np.float32))
    months = np.empty(len(dates), dtype=np.int64)
    for l in (0, 1):
        ends = np.array([31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334]) + np.r_[0, [l] * 10]
        at = leap == l
        months[at] = np.searchsorted(ends, day[at], side="left") + 1
    return months


def pick(ranked, n, p):
    """The value at position p * n of flows ranked largest first (slots past them 0)."""
    product = float(p) * n
    k = math.floor(product)
    slot = lambda i: float(ranked[i - 1]) if 1 <= i <= len(ranked) else 0.0
    if np.float32(k) != np.float32(product):
        return slot(k + 1)
    return float(np.float32((slot(k) + slot(k + 1)) / 2))


def shown(v):
    return math.floor(v * 1000 + 0.5) / 1000


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--poe", type=float, default=10)
    parser.add_argument("--replicates", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--confidence", type=float, default=90)
    a = parser.parse_args()

    table = np.loadtxt(a.file, usecols=(0, 4), dtype=np.float32, ndmin=2)
    dates = table[:, 0]
    flows = (table[:, 1].astype(np.float64) / 2.54).astype(np.float32)
    months = months_of(dates)
    years = np.floor(dates).astype(np.int64)
    blocks = [np.nonzero(years == y)[0] for y in np.unique(years)]

    start = time.perf_counter()
    p = np.float32(a.poe / 100)
    band_p = [np.float32(0.5 * (j + 1) / 100) for j in range(100)]
    figures = []
    for r in range(a.replicates):
        rows = np.concatenate([blocks[b] for b in draws(a.seed, r, len(blocks))])
        n = len(rows)
        read = flows[rows[: n - 1]]
        read_months = months[rows[: n - 1]]
        ranked = np.sort(read)[::-1]
        monthly = []
        for m in range(1, 13):
            of_month = np.sort(read[read_months == m])[::-1]
            monthly.append(shown(max(pick(of_month, len(of_month), p), 0.0)))
        band = [shown(pick(ranked, n, q)) for q in band_p]
        figures.append([shown(pick(ranked, n, p))] + monthly + band)
    values = np.sort(np.array(figures), axis=0)
    print(f"resampling_seconds {time.perf_counter() - start}", file=sys.stderr)

    k = math.floor(a.replicates * (100 - a.confidence) / 200)
    labels = ["Annual Design Flow (in/day)", "January", "February", "March", "April", "May",
              "June", "July", "August", "September", "October", "November", "December"]
    labels += ["Band %.15g" % (0.5 * (j + 1)) for j in range(100)]
    print(f"Years: {len(blocks)}")
    for i, label in enumerate(labels):
        print("%s: %.15g %.15g" % (label, values[k, i], values[a.replicates - 1 - k, i]))


if __name__ == "__main__":
    main()
