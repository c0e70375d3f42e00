// The pieces of a measured record's text: dates and times, fields, lines
// and flow cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/calendar.h"
#include "analysis/measured_fields.h"
#include "analysis/measured_lines.h"
#include "analysis/measured_time.h"
#include "analysis/measured_values.h"

namespace drainedf {
namespace {

// Rows that expect no date leave `date` and `second` at their defaults, which are never compared
// as long as the reader reports no date.
struct DateCase {
  const char* cell;
  DateOrder order;
  DateCell::Kind kind;
  CivilDate date = {};
  std::int32_t second = 0;
};

class DateCells : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateCells, ReadAsTheirOrderSays) {
  const DateCase& c = GetParam();
  const DateCell d = ReadDateCell(c.cell, c.order);
  EXPECT_EQ(d.kind, c.kind) << c.cell;
  // A cell that is not a date has no stamp worth comparing, so only its kind is checked. A wrong
  // kind has already been recorded above, because EXPECT_EQ doesn't end the test.
  if (!d.IsDate()) return;
  // The stamp holds a day number, so it is turned back into year, month and day here. A fault in
  // either direction of that conversion would show up as well.
  EXPECT_EQ(CivilOfDay(d.stamp.day), c.date) << c.cell;
  EXPECT_EQ(d.stamp.second, c.second) << c.cell;
}

constexpr auto kIso = DateOrder::YearMonthDay;
constexpr auto kDmy = DateOrder::DayMonthYear;
constexpr auto kMdy = DateOrder::MonthDayYear;
constexpr auto kDate = DateCell::Kind::Date;
constexpr auto kTimed = DateCell::Kind::DateAndTime;
constexpr auto kNot = DateCell::Kind::NotADate;
constexpr auto kBeyond = DateCell::Kind::BeyondYear9999;

// Seconds count from midnight: 14:15:30 is 50400 + 900 + 30 = 51330, and a fraction is cut off, so
// 00:00:59.999 gives 59. 24:00 is second 0 of the next day, which is why 9999-12-31 24:00 lands
// beyond year 9999. Year-first dates need two-digit months and days. The other orders accept
// single digits and the separators / . and -, but not two different ones in one date. Under
// month-first order 31/03/2019 fails because there is no month 31.
INSTANTIATE_TEST_SUITE_P(
    Forms, DateCells,
    ::testing::Values(
        DateCase{"2019-03-31", kIso, kDate, {2019, 3, 31}},
        DateCase{"2019-03-31 14:15", kIso, kTimed, {2019, 3, 31}, 14 * 3600 + 15 * 60},
        DateCase{"2019-03-31T14:15", kIso, kTimed, {2019, 3, 31}, 14 * 3600 + 15 * 60},
        DateCase{"2019-03-31 14:15:30", kIso, kTimed, {2019, 3, 31}, 51330},
        DateCase{"2019-03-31  00:00:59.999", kIso, kTimed, {2019, 3, 31}, 59},
        DateCase{"2019-03-31 24:00", kIso, kTimed, {2019, 4, 1}, 0},
        DateCase{"2000-02-29", kIso, kDate, {2000, 2, 29}},
        DateCase{"0001-01-01", kIso, kDate, {1, 1, 1}},
        DateCase{"9999-12-31 23:59:59", kIso, kTimed, {9999, 12, 31}, 86399},
        DateCase{"31/03/2019", kDmy, kDate, {2019, 3, 31}},
        DateCase{"1.3.2019 06:00", kDmy, kTimed, {2019, 3, 1}, 6 * 3600},
        DateCase{"31-03-2019", kDmy, kDate, {2019, 3, 31}},
        DateCase{"03/31/2019", kMdy, kDate, {2019, 3, 31}},
        DateCase{"3/1/2019", kMdy, kDate, {2019, 3, 1}},
        // Not dates: other forms, impossible days and times, leftovers.
        DateCase{"1900-02-29", kIso, kNot}, DateCase{"2019-02-29", kIso, kNot},
        DateCase{"2019-13-01", kIso, kNot}, DateCase{"2019-00-10", kIso, kNot},
        DateCase{"2019-04-31", kIso, kNot}, DateCase{"0000-01-01", kIso, kNot},
        DateCase{"2019-3-31", kIso, kNot}, DateCase{"19-03-31", kIso, kNot},
        DateCase{"2019/03/31", kIso, kNot}, DateCase{"31/03/2019", kIso, kNot},
        DateCase{"2019-03-31x", kIso, kNot}, DateCase{"2019-03-31 25:00", kIso, kNot},
        DateCase{"2019-03-31 24:01", kIso, kNot}, DateCase{"2019-03-31 12:60", kIso, kNot},
        DateCase{"2019-03-31 1:00", kIso, kNot}, DateCase{"2019-03-31 12:00Z", kIso, kNot},
        DateCase{"2019-03-31T", kIso, kNot}, DateCase{"", kIso, kNot},
        DateCase{"2019-03-31", kDmy, kNot}, DateCase{"31/03-2019", kDmy, kNot},
        DateCase{"31/03/2019", kMdy, kNot},
        // Beyond the year 9999.
        DateCase{"10000-01-01", kIso, kBeyond}, DateCase{"99999-12-31 10:00", kIso, kBeyond},
        DateCase{"9999-12-31 24:00", kIso, kBeyond}, DateCase{"01/01/10000", kDmy, kBeyond}));

TEST(TimeCells, HoursMinutesAndSeconds) {
  EXPECT_EQ(ReadTimeCell("00:00"), 0);
  // 23 * 3600 + 45 * 60 = 82800 + 2700 = 85500.
  EXPECT_EQ(ReadTimeCell("23:45"), 85500);
  EXPECT_EQ(ReadTimeCell("23:59:59"), 86399);
  // The end of the day is kept as 86400 here instead of wrapping to 0. StampOf does the carry to
  // the next day.
  EXPECT_EQ(ReadTimeCell("24:00:00"), 86400);
  EXPECT_EQ(ReadTimeCell("12:30:15.25"), 45015);
  // Hours, minutes and seconds need two digits each, a decimal point needs digits after it, and 24
  // is allowed only with zero minutes and seconds. The trailing blank in "12:30 " is refused too,
  // so a cell must be trimmed before it gets here.
  for (const char* bad :
       {"", "12", "12:3", "1:30", "12:30:1", "24:00:01", "12:30:15.", "12h30", "12:30 ", "-1:00"})
    EXPECT_FALSE(ReadTimeCell(bad)) << bad;
  // Second 86400 of day 10 becomes second 0 of day 11.
  EXPECT_EQ(StampOf(10, 86400), (TimeStamp{11, 0}));
  EXPECT_EQ(DateText(DayOfCivil({2019, 3, 4})), "2019-03-04");
}

// The default for `most` is the largest size_t, so in practice there is no limit on the number of
// fields.
std::vector<std::string> Split(const std::string& line, char delimiter,
                               std::size_t most = static_cast<std::size_t>(-1)) {
  FieldSplitter s(delimiter);
  // EXPECT rather than ASSERT, because gtest's fatal assertions can't be used in a function that
  // returns a value.
  EXPECT_TRUE(s.Split(line, most)) << line;
  // The fields are copied into strings of their own, so the result doesn't depend on the local
  // splitter, which ends with this function.
  return {s.Fields().begin(), s.Fields().end()};
}

using Fields = std::vector<std::string>;

TEST(FieldSplitter, CutsAtTheDelimiterOutsideQuotes) {
  EXPECT_EQ(Split("a,b,c", ','), (Fields{"a", "b", "c"}));
  EXPECT_EQ(Split(" a , b ,c ", ','), (Fields{"a", "b", "c"}));
  // Empty fields count, also after a last delimiter: three commas give four fields. By the same
  // rule an empty line is one empty field, not none.
  EXPECT_EQ(Split("a,,c,", ','), (Fields{"a", "", "c", ""}));
  EXPECT_EQ(Split("", ','), (Fields{""}));
  EXPECT_EQ(Split("\"a,b\",c", ','), (Fields{"a,b", "c"}));
  // Blanks around the quotes are dropped, and a doubled quote inside them stands for one quote.
  EXPECT_EQ(Split(" \"say \"\"hi\"\"\" ,x", ','), (Fields{"say \"hi\"", "x"}));
  EXPECT_EQ(Split("\"\",\"x\"", ','), (Fields{"", "x"}));
  // A quote opens a quoted field only at the field's start. Later in the field it is an ordinary
  // character.
  EXPECT_EQ(Split("a\"b,c", ','), (Fields{"a\"b", "c"}));
  EXPECT_EQ(Split("a;1,5;c", ';'), (Fields{"a", "1,5", "c"}));
  // Tabs are blanks, unless they delimit.
  EXPECT_EQ(Split("\ta\t,b", ','), (Fields{"a", "b"}));
  // With tab as the delimiter, two tabs in a row enclose an empty field. Trimming them as blanks
  // would lose that column and shift those after it.
  EXPECT_EQ(Split("a\t\tb\t", '\t'), (Fields{"a", "", "b", ""}));
  // Splitting ends after the second field; the rest of the line is left out, not joined to the
  // last field.
  EXPECT_EQ(Split("a,b,c,d", ',', 2), (Fields{"a", "b"}));

  FieldSplitter s(',');
  EXPECT_FALSE(s.Split("a,\"b,c"));
  // The field whose quote never closes is counted from 1.
  EXPECT_EQ(s.UnclosedField(), 2u);
}

struct Lines {
  std::vector<std::string> lines;
  std::vector<std::int64_t> numbers;
  LineSplitter::Stop stop = LineSplitter::Stop::None;
  std::int64_t stopLine = 0;
};

// The text fed in pieces of `piece` bytes.
Lines LinesOf(const std::string& text, std::size_t piece) {
  LineSplitter s;
  Lines out;
  // Each line arrives as a view, so it is copied before the callback returns. The callback returns
  // true every time, so a stop seen in these tests comes from the splitter itself.
  auto take = [&](std::string_view line, std::int64_t number) {
    out.lines.emplace_back(line);
    out.numbers.push_back(number);
    return true;
  };
  for (std::size_t at = 0; at < text.size(); at += piece)
    if (!s.Feed(text.data() + at, std::min(piece, text.size() - at), take)) break;
  // Finish hands over a last line that has no line end, such as the "b" of "a\r\n\r\nb". It is
  // also called after a stop, where it must not add the broken line. Empty text never reaches
  // Feed, only this call.
  s.Finish(take);
  out.stop = s.StoppedBy();
  out.stopLine = s.StopLine();
  return out;
}

TEST(LineSplitter, LinesAreTheSameInPiecesOfAnySize) {
  // The byte order mark is a string literal of its own because a hex escape takes in every hex
  // digit that follows: "\xBFa" would be read as one escape. A full mark at the start is dropped,
  // while its first two bytes alone are kept as text.
  const struct {
    std::string text;
    Fields lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\n\n", {"", ""}},
      {"\xEF\xBB\xBF"
       "a,b\r\n",
       {"a,b"}},
      {"\xEF\xBB"
       "a\n",
       {"\xEF\xBB"
        "a"}},
      {"\xEF\xBB", {"\xEF\xBB"}},
      {"a\tb\n", {"a\tb"}},
  };
  for (const auto& c : cases) {
    // Pieces of one byte put a boundary between \r and \n and inside the byte order mark, so the
    // splitter has to remember its state between calls. 1000 bytes hold any of these texts whole.
    for (std::size_t piece : {1u, 2u, 3u, 5u, 1000u}) {
      const Lines got = LinesOf(c.text, piece);
      EXPECT_EQ(got.lines, c.lines) << c.text << " in pieces of " << piece;
      EXPECT_EQ(got.stop, LineSplitter::Stop::None);
      for (std::size_t i = 0; i < got.numbers.size(); ++i) EXPECT_EQ(got.numbers[i], i + 1);
    }
  }
}

TEST(LineSplitter, StopsAtBinaryDataAndAtALineTooLong) {
  for (std::size_t piece : {1u, 7u, 4096u, 1u << 20}) {
    // The length 8 is given because the string would otherwise end at the zero byte.
    const Lines binary = LinesOf(std::string("a\nb\nc\0d\n", 8), piece);
    EXPECT_EQ(binary.stop, LineSplitter::Stop::Binary);
    EXPECT_EQ(binary.stopLine, 3);
    // The line holding the zero byte is not delivered, not even the "c" before it.
    EXPECT_EQ(binary.lines, (Fields{"a", "b"}));

    // The limit is inclusive: a line of kLongestLine characters passes and one more stops the
    // reading, with or without a line end after it.
    const std::string longest(kLongestLine, 'x');
    EXPECT_EQ(LinesOf("a\n" + longest + "\nb", piece).stop, LineSplitter::Stop::None);
    const Lines tooLong = LinesOf("a\n" + longest + "x\nb", piece);
    EXPECT_EQ(tooLong.stop, LineSplitter::Stop::TooLong);
    EXPECT_EQ(tooLong.stopLine, 2);
    EXPECT_EQ(LinesOf("a\n" + longest + "x", piece).stop, LineSplitter::Stop::TooLong);
  }
}

TEST(FlowCells, NumbersMissingCodesAndTheRest) {
  // The first argument lets a comma serve as the decimal mark, and the second adds a missing code
  // to the built-in ones. The comma reader still takes "1.5", and the reader with " m " still
  // treats -999 as missing.
  const FlowCellReader point(false, std::nullopt);
  const FlowCellReader comma(true, std::string("-1"));
  const FlowCellReader text(false, std::string(" m "));
  using K = FlowCell::Kind;
  // Codes that are numbers match by value, so "-1,0" meets the code "-1" and "-9999.0" meets
  // -9999. Codes that are words match without regard to case or outer blanks. A number too large
  // for a double is out of range, but one too small, such as 1e-400, is read as 0.
  const struct {
    const FlowCellReader& reader;
    const char* cell;
    K kind;
    double value = 0.0;
  } cases[] = {
      {point, "1.25", K::Number, 1.25},  {point, "-0.5", K::Number, -0.5},
      {point, "+2", K::Number, 2.0},     {point, ".5", K::Number, 0.5},
      {point, "1e-3", K::Number, 0.001}, {point, "0.1", K::Number, 0.1},
      {point, "", K::Missing},           {point, "NA", K::Missing},
      {point, "na", K::Missing},         {point, "NaN", K::Missing},
      {point, "-999", K::Missing},       {point, "-9999", K::Missing},
      {point, "-9999.0", K::Missing},    {point, "-99999", K::Missing},
      {point, "-999999", K::Missing},    {point, "-9998", K::Number, -9998.0},
      {point, "999", K::Number, 999.0},  {point, "1,5", K::NotANumber},
      {point, "abc", K::NotANumber},     {point, "12abc", K::NotANumber},
      {point, "inf", K::NotANumber},     {point, "1.2.3", K::NotANumber},
      {point, "1e400", K::OutOfRange},   {point, "-1e400", K::OutOfRange},
      {point, "1e-400", K::Number, 0.0}, {comma, "1,5", K::Number, 1.5},
      {comma, "1.5", K::Number, 1.5},    {comma, "-1", K::Missing},
      {comma, "-1,0", K::Missing},       {comma, "1,2,3", K::NotANumber},
      {text, "M", K::Missing},           {text, "m", K::Missing},
      {text, "-999", K::Missing},        {point, "M", K::NotANumber},
  };
  for (const auto& c : cases) {
    const FlowCell got = c.reader.Read(c.cell);
    EXPECT_EQ(got.kind, c.kind) << c.cell;
    if (c.kind == K::Number) {
      // The comparison is exact, so "0.1" must give the same double as the literal 0.1.
      EXPECT_EQ(got.value, c.value) << c.cell;
    }
  }
}

}  // namespace
}  // namespace drainedf
