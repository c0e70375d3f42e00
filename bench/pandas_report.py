#!/usr/bin/env python3
"""The report's statistics the way a pandas user would compute them.

For each plot file: the number of days, the days with flow, the largest
daily flow, the median of the days with flow, the mean annual flow, the
annual design flow at 10 % probability of exceedance and the twelve monthly
design flows, in inches; one CSV row per file on standard output. The
figures follow the same definitions as the report, not its exact roundings:
this script is the yardstick of the batch benchmark, not a reference.
"""
import sys

import numpy as np
import pandas as pd

POE = 0.10
MONTH_ENDS = np.array([31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334])


def design_flow(flows, poe):
    """The flow exceeded on a fraction poe of the days (largest first)."""
    if len(flows) == 0:
        return 0.0
    ranked = np.sort(flows)[::-1]
    position = poe * (len(ranked) + 1)
    low = int(np.clip(np.floor(position), 1, len(ranked)))
    high = int(np.clip(low + 1, 1, len(ranked)))
    weight = position - np.floor(position)
    return float(ranked[low - 1] * (1 - weight) + ranked[high - 1] * weight)


def analyse(path):
    table = pd.read_csv(path, sep=r"\s+", header=None, usecols=[0, 4], names=["date", "flow"],
                        dtype=np.float32, engine="c")
    days = len(table)
    records = table.iloc[: max(days - 1, 0)]
    flows = (records["flow"].to_numpy(np.float64) / 2.54).astype(np.float32)
    wet = flows[flows > 0]
    years = days / 365.25
    year = np.floor(records["date"].to_numpy(np.float64))
    leap = (year % 4 == 0).astype(int)
    day = np.rint((records["date"].to_numpy(np.float64) - year) * (365 + leap))
    month = np.searchsorted(MONTH_ENDS, day - leap * (day > 59), side="left") + 1
    monthly = pd.Series(flows).groupby(month).apply(lambda f: design_flow(f.to_numpy(), POE))
    return [path, days, len(wet), float(wet.max()) if len(wet) else 0.0,
            float(np.median(wet)) if len(wet) else 0.0, float(wet.sum() / years),
            POE * 100, design_flow(flows, POE)] + [float(monthly.get(m, 0.0)) for m in range(1, 13)]


def main(paths):
    header = ["File", "Number of Days", "Number of Flow Days", "Maximum Daily flow (in)",
              "Average Daily Flow (in)", "Mean Annual Flow (in)", "P.O.E. (%)",
              "Annual Design Flow (in/day)", "January", "February", "March", "April", "May", "June",
              "July", "August", "September", "October", "November", "December"]
    rows = [analyse(p) for p in paths]
    pd.DataFrame(rows, columns=header).to_csv(sys.stdout, index=False)


if __name__ == "__main__":
    main(sys.argv[1:])
