// Reading values off the charts: which table row the pointer stands for, and
// the words that show it. Everything here works on the charts' own tables,
// never on pixels turned back into numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tables/design_point.h"
#include "tables/exceedance_table.h"

namespace drainedf {

// The row among rows[0, count) whose POE lies nearest to poe; on a tie the
// row with the smaller POE. The rows rise in POE, as the exceedance table's
// do. Nothing for no rows.
std::optional<std::size_t> NearestRowByPoe(const std::vector<ExceedancePoint>& rows,
                                           std::size_t count, double poe);

// The leading rows whose flow is above 0. The flows of the table never rise,
// so these are the rows that a logarithmic flow axis can show.
std::size_t RowsWithFlow(const ExceedanceTable& table);

// The days of the curve's span (ranking positions 1 to e) that a logarithmic
// flow axis cannot show: from the first plotted position without flow
// (flow <= 0) to e, all of which are without flow. 0 when every plotted
// flow is above 0. With a plotting step of 1 it is the number of rows
// without flow.
std::int32_t DaysWithoutFlowOnCurve(const ExceedanceTable& table);

// "N days without flow are not shown on a logarithmic axis" (one day: "1 day
// without flow is not shown ...").
std::string LogAxisNote(std::int32_t days);

// A number in the boxes' double precision form, without the blank that
// stands for a plus sign: "0.125", "10", "-2".
std::string NumberShown(double v);

// The name that readouts give a record: the file name of its path, shown as
// data.
std::string RecordName(const std::string& path);

// "Flow 0.125 in/day, P.O.E. 9.52381 %": a table row in the boxes' single
// precision number form.
std::string CurveReadoutText(const ExceedancePoint& row, const std::string& unit);

// "Jul, sample.plt: 0.125 in/day", or "Jul: 0.125 in/day" without a record
// name.
std::string BarReadoutText(const std::string& month, const std::string& record, float value,
                           const std::string& unit);

// "Design point: flow 0.125 in/day, P.O.E. 10 %", in the boxes' double
// precision number form.
std::string DesignPointText(const DesignPoint& point, const std::string& unit);

}  // namespace drainedf
