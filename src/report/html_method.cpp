// The method section of the report: how each figure is formed, in plain
// words, with the formulas where they help.
#include <string>

#include "report/html_report.h"

namespace drainedf {

// The text is appended to one string in reading order: a fixed part, then up to four blocks that
// the flags in parts switch on. The result is finished markup with its entities in place, so the
// caller must insert it without escaping it again.
std::string MethodSection(const MethodParts& parts, FlowUnit unit) {
  // The unit changes a single phrase below, the flow that stands in for a given flow of 0. A unit
  // other than Inches gets the millimetre wording.
  const bool inches = unit == FlowUnit::Inches;
  // The style sheet of the report matches this class name to start the method on a new page and
  // justify its paragraphs.
  std::string s = "<section class=\"method\">\n<h2>Method</h2>\n";
  // A raw string that stops in mid-sentence to let the unit's value in. An example of the quantile
  // rule: at 10 % and n = 365 the position is 36.5, so the flow is V(37). At n = 360 the
  // single-precision 0.1 gives slightly more than 36, which rounds to 36 in single precision, so
  // the flow is the mean of V(36) and V(37).
  s += R"(<h3>The record</h3>
<p>Each line of the plot file holds one daily record of eight numbers: the first is the date, the
year plus the fraction of the year gone, and the fifth the day's drain flow in centimetres. A
flow in inches is the centimetres divided by 2.54, in millimetres the centimetres times 10, formed
in double precision and held in single precision (IEEE 754); every later step keeps these widths
and the roundings stated here, so the figures can be checked to the last digit. The number of
days <i>n</i> is the number of entries of the file. With a period, only the records whose
whole-number year lies in it are analysed, as if the file held only their lines.</p>
<h3>Ranking and the quantile rule</h3>
<p>Flows are ranked largest first, <span class="formula">V(1) &#8805; V(2) &#8805; &#8230; &#8805;
V(n)</span>; equal flows keep their order. The flow at a fraction <i>p</i> of a ranked sample
(a probability of exceedance in percent divided by 100, held in single precision) is read at the
position <span class="formula">p &#215; n</span>, formed in double precision. With
<span class="formula">k = &#8970;p &#215; n&#8971;</span>: where the position rounded to single
precision equals <i>k</i>, it is whole and the flow is the mean of the two flows on either side,
<span class="formula">(V(k) + V(k + 1)) / 2</span>; otherwise it is the flow at the next whole
position, <span class="formula">V(k + 1)</span>. Positions beyond the
sample read as 0, so a probability of 0 gives half the largest flow and 100 % half the smallest.
</p>
<h3>Summary statistics</h3>
<p>The statistics, the design flows and the monthly design flows use the first <i>n</i> &#8722; 1
records; the file's last record takes no part in them. The flow days are the days with a flow
above 0. &#8220;Maximum Daily flow&#8221; is the largest of their flows, &#8220;Average Daily
Flow&#8221; their median (the quantile rule at <i>p</i> = 0.5 over the flow days), and
&#8220;Mean Annual Flow&#8221; their total, added in single precision in file order, divided by
the years on record, <span class="formula">n / 365.25</span>. Flows are shown to three decimals
and the mean annual flow to two, halves rounded up:
<span class="formula">&#8970;v &#215; 1000 + 0.5&#8971; / 1000</span>.</p>
<h3>Annual design flow</h3>
<p>All the days' flows, days without flow included, form the exceedance sample. With
&#8220;Calculate Value Given P.O.E.&#8221; the annual design flow is the quantile rule at the
given P.O.E. over that sample, with <i>n</i> as the count. With &#8220;Calculate P.O.E. Given
Value&#8221;, if <i>i</i> is the first rank whose flow is not above the given flow, the P.O.E.
is <span class="formula">i / n</span>, shown in percent to one decimal (a given flow of 0 stands
for )";
  // Both texts name the same depth, 0.125 x 25.4 = 3.175, so a change to one needs the matching
  // change to the other.
  s += inches ? "0.125 in/day" : "3.175 mm/day";
  // The parenthesis before the full stop is text and closes the bracket left open above. For the
  // month rule, a fraction of 0.164 gives day 60 in either kind of year (59.86 or 60.02, rounded):
  // March in a common year, February in a leap year. For the curve, n = 40000 gives a step of 2
  // and the positions 1, 3, up to 20001.
  s += R"().</p>
<h3>Monthly design flows</h3>
<p>The month of a record comes from its date: the day number is the fraction of the year times
the days of the year (366 in every year divisible by 4, else 365), rounded to the nearest whole
number with halves to the even one, and January holds the day numbers up to 31, February those
up to 59 (60 in a leap year), and so on. Each month's sample holds that month's days of every
year, days without flow included. Its design flow is the quantile rule at the P.O.E. of the
annual design flow with the month's own count of days, and never below 0.</p>
<h3>Exceedance curve</h3>
<p>The curve ranks the flows of all <i>n</i> records and draws the larger half of the ranking:
the positions <span class="formula">g = 1, 1 + s, 1 + 2s, &#8230;</span> up to
<span class="formula">&#8970;n / 2&#8971; + 1</span>, with a step
<span class="formula">s = &#8970;n / 32000&#8971; + 1</span>, each at the plotting position
<span class="formula">g / (n + &#189;)</span>, in percent
<span class="formula">g &#215; 200 / (2n + 1)</span>. On the page the line leaves out the points
that would move it by less than half a pixel at print size. The design point marks the annual
design flow at its P.O.E.</p>
)";
  // One record with intervals is enough to bring this block in. With R = 1000 and a confidence of
  // 95 %, k is 25, so the bounds are the sorted values at 25 and 974. Scaling u(k) by N / 2^64
  // keeps the block number within 0 to N - 1.
  if (parts.intervals)
    s += R"(<h3>Intervals: the bootstrap over years</h3>
<p>The uncertainty of a figure is estimated by resampling whole years. The years of the record
are its distinct years in ascending order; the block of a year is its records in file order. Each
of <i>R</i> replicates draws as many blocks as there are years, with replacement: draw <i>k</i>
of replicate <i>r</i> takes block <span class="formula">&#8970;u(k) &#215; N / 2<sup>64</sup>&#8971;</span>,
where <i>u(k)</i> is the <i>k</i>-th output of the SplitMix64 generator started from
<span class="formula">seed &#215; 2<sup>32</sup> + r</span>. A replicate's figures are exactly
those that the same analysis gives for a file holding the drawn blocks' records in draw order.
The interval at a confidence of <i>c</i> % is read from the <i>R</i> values sorted ascending: with
<span class="formula">k = &#8970;R &#215; (100 &#8722; c) / 200&#8971;</span>, the lower bound is
the value at <i>k</i> and the upper the value at <span class="formula">R &#8722; 1 &#8722; k</span>
(counting from 0). The band of the exceedance curve gives this interval for the design flow at
the P.O.E.s 0.5 %, 1 %, &#8230;, 50 %.</p>
)";
  // The four constants are listed together; the one in force is named among each record's options.
  // For the largest of N = 30 maxima, Weibull gives P = 1/31 and T = 31 years, Hazen P = 0.5/30
  // and T = 60 years.
  if (parts.events)
    s += R"(<h3>Annual maxima, plotting positions and fits</h3>
<p>The <i>d</i>-day flow ending on a day is the mean of the flows of that day and the
<i>d</i> &#8722; 1 days before it, added in double precision; a window belongs to the year of
its last day. The annual maximum of a year is its largest such flow; a year with fewer than
90 % of the windows of the fullest year is left out. The maxima, ranked largest first
(<span class="formula">m = 1 &#8230; N</span>), stand at the plotting positions
<span class="formula">P(m) = (m &#8722; a) / (N + 1 &#8722; 2a)</span> (<i>a</i> = 0 Weibull,
0.44 Gringorten, 0.4 Cunnane, 0.5 Hazen) and the return periods
<span class="formula">T = 1 / P(m)</span> years. The empirical return level at <i>T</i> is
interpolated between the ranked maxima, linearly in the Gumbel variate
<span class="formula">y = &#8722;ln(&#8722;ln(1 &#8722; 1/T))</span>, which is also the
chart's axis. The Gumbel and GEV distributions are fitted by L-moments:
Gumbel <span class="formula">&#945; = l<sub>2</sub> / ln 2</span>,
<span class="formula">&#958; = l<sub>1</sub> &#8722; 0.5772 &#945;</span>, level
<span class="formula">&#958; &#8722; &#945; ln(&#8722;ln(1 &#8722; 1/T))</span>; GEV with the
shape <span class="formula">k = 7.8590 c + 2.9554 c<sup>2</sup></span>,
<span class="formula">c = 2 / (3 + t<sub>3</sub>) &#8722; ln 2 / ln 3</span>,
<span class="formula">t<sub>3</sub> = l<sub>3</sub> / l<sub>2</sub></span>.</p>
)";
  // Coverage of 90 % means 21.6 hours of a day. Leaving a missing day out, instead of counting it
  // as 0, keeps it from entering the exceedance sample and pulling the design flows down.
  if (parts.measured)
    s += R"(<h3>Measured records</h3>
<p>A measured record's values are turned into daily flows in its own unit (depths summed, rates
averaged over the day, with the drained area for a rate), converted to the unit of the analysis
and held in single precision. A day is present when its values cover at least 90 % of it; a
missing day is never a day without flow. The record is then analysed as a plot file with one
line per present day, each day in its calendar month and year.</p>
)";
  // This flag is separate from the measured one, so the block can stand without the one above.
  // Simulated flows that sum to 110 against 100 observed give PBIAS = 10, so a positive value
  // means more flow simulated than observed.
  if (parts.agreement)
    s += R"(<h3>Agreement with a measured record</h3>
<p>On the days that both records hold, with simulated flows <i>s</i> and observed flows <i>o</i>:
<span class="formula">NSE = 1 &#8722; &#931;(s &#8722; o)<sup>2</sup> / &#931;(o &#8722;
&#333;)<sup>2</sup></span>, <span class="formula">KGE = 1 &#8722; &#8730;((r &#8722; 1)<sup>2</sup>
+ (&#963;<sub>s</sub>/&#963;<sub>o</sub> &#8722; 1)<sup>2</sup> + (&#956;<sub>s</sub>/&#956;<sub>o</sub>
&#8722; 1)<sup>2</sup>)</span> and <span class="formula">PBIAS = 100 &#931;(s &#8722; o) /
&#931;o</span>, in double precision.</p>
)";
  s += "</section>\n";
  return s;
}

}  // namespace drainedf
