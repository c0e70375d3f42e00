/*
 * Checks how a measured flow becomes a day's depth in millimetres or inches, and how the words
 * that describe a record are parsed: units, drained areas, columns, date orders and delimiters. A
 * conversion case runs the whole path: the unit and area texts are parsed, DayFlowInUnit converts
 * the value, and RoundToSingle gives the number compared. The parsers return either a value or an
 * error text, so the tests check for the value before they use it. Error texts are compared word
 * for word, so a change of wording has to be made here too.
 */
#include "analysis/measured_units.h"

#include <gtest/gtest.h>

#include "analysis/exact.h"
#include "analysis/measured_format.h"

namespace drainedf {
namespace {

// The value is kept as text and read as a double in the test, while the expected flows are floats
// because the comparison is made after rounding to single precision.
struct ConversionCase {
  const char* value;
  const char* unit;
  const char* area;  // empty: none
  float millimetres;
  float inches;
};

class DayFlowConversion : public ::testing::TestWithParam<ConversionCase> {};

// The expected flows are the single-precision values nearest the exact
// conversions (worked out with rational arithmetic): one rounding.
TEST_P(DayFlowConversion, IsTheSingleValueNearestTheExactFlow) {
  const ConversionCase& c = GetParam();
  const auto unit = ParseMeasuredUnit(c.unit);
  // ASSERT ends the test here, since reading the value of a failed parse below would be undefined
  // behaviour.
  ASSERT_TRUE(unit.value) << unit.error;
  std::optional<DrainedArea> area;
  // Without an area text the optional stays empty, which is enough for units that are already
  // depths.
  if (*c.area) {
    const auto parsed = ParseDrainedArea(c.area);
    ASSERT_TRUE(parsed.value) << parsed.error;
    area = parsed.value;
  }
  const double v = std::stod(c.value);
  // Exact equality is intended: rounding once more on the way could give the neighbouring float,
  // and a tolerance would hide that.
  EXPECT_EQ(RoundToSingle(DayFlowInUnit(v, *unit.value, area, FlowUnit::Millimetres)),
            c.millimetres);
  EXPECT_EQ(RoundToSingle(DayFlowInUnit(v, *unit.value, area, FlowUnit::Inches)), c.inches);
}

// A discharge is spread over the area for a day: 0.3 L/s x 86400 s = 25920 L, and over 160000 m2
// that is 0.162 mm, as one litre on one square metre is 1 mm deep. 2.5 m3/h gives 60 m3 a day, or
// 0.375 mm on 16 ha. The units without "/day" give the same flow as those with it, because the
// value passed in is already the day's total.
INSTANTIATE_TEST_SUITE_P(
    EveryUnit, DayFlowConversion,
    ::testing::Values(ConversionCase{"1.5", "mm/day", "", 1.5f, 0.0590551198f},
                      ConversionCase{"1.5", "cm/day", "", 15.0f, 0.590551198f},
                      ConversionCase{"1.5", "in/day", "", 38.0999985f, 1.5f},
                      ConversionCase{"1.5", "mm", "", 1.5f, 0.0590551198f},
                      ConversionCase{"1.5", "cm", "", 15.0f, 0.590551198f},
                      ConversionCase{"1.5", "in", "", 38.0999985f, 1.5f},
                      ConversionCase{"0.3", "L/s", "16ha", 0.162f, 0.00637795264f},
                      ConversionCase{"0.123", "L/s", "16 ha", 0.0664199963f, 0.00261496054f},
                      ConversionCase{"1", "L/s", "86400m2", 1.0f, 0.0393700786f},
                      ConversionCase{"2.5", "m3/h", "16ha", 0.375f, 0.0147637799f},
                      ConversionCase{"0.01", "m3/s", "40acre", 5.33747625f, 0.210136861f},
                      ConversionCase{"7", "gpm", "2 acres", 4.71439409f, 0.185606062f},
                      ConversionCase{"3.3", "gpm", "1.7ha", 1.05813396f, 0.041658815f}));

TEST(DayFlowConversion, CentimetresMeetThePlotFilesConversion) {
  // A plot file's centimetres become inches by / 2.54 and millimetres by
  // x 10, in double from the single value: a flow exact in single precision
  // gives the same flow through both readers.
  for (const float cm : {0.0f, 0.0009765625f, 0.5f, 1.25f, 2.375f, 17.0625f, 300.5f}) {
    // The samples are sums of powers of two, such as 0.0009765625 = 1/1024 and 17.0625 = 17 +
    // 1/16, so the float literals hold them without rounding. The empty braces pass no area.
    EXPECT_EQ(
        RoundToSingle(DayFlowInUnit(cm, MeasuredUnit::CentimetresPerDay, {}, FlowUnit::Inches)),
        FlowOfCentimetres(cm, FlowUnit::Inches));
    EXPECT_EQ(RoundToSingle(
                  DayFlowInUnit(cm, MeasuredUnit::CentimetresPerDay, {}, FlowUnit::Millimetres)),
              FlowOfCentimetres(cm, FlowUnit::Millimetres));
  }
}

TEST(MeasuredUnit, NamesAndTheirOtherSpellings) {
  // Case and outer blanks don't matter, and several spellings may lead to one unit. The bytes C2
  // B3 are the superscript three in UTF-8.
  const struct {
    const char* text;
    MeasuredUnit unit;
  } cases[] = {
      {"mm/day", MeasuredUnit::MillimetresPerDay},
      {"MM/DAY", MeasuredUnit::MillimetresPerDay},
      {"mm/d", MeasuredUnit::MillimetresPerDay},
      {" cm/day ", MeasuredUnit::CentimetresPerDay},
      {"in/d", MeasuredUnit::InchesPerDay},
      {"mm", MeasuredUnit::Millimetres},
      {"cm", MeasuredUnit::Centimetres},
      {"in", MeasuredUnit::Inches},
      {"L/s", MeasuredUnit::LitresPerSecond},
      {"l/s", MeasuredUnit::LitresPerSecond},
      {"m3/h", MeasuredUnit::CubicMetresPerHour},
      {"m\xC2\xB3/h", MeasuredUnit::CubicMetresPerHour},
      {"m3/s", MeasuredUnit::CubicMetresPerSecond},
      {"gpm", MeasuredUnit::GallonsPerMinute},
      {"gal/min", MeasuredUnit::GallonsPerMinute},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseMeasuredUnit(c.text);
    ASSERT_TRUE(parsed.value) << c.text;
    EXPECT_EQ(*parsed.value, c.unit) << c.text;
  }
  // The name printed for a unit must parse back to the same unit, whichever spelling it was first
  // read from.
  for (const auto& c : cases) {
    const auto again = ParseMeasuredUnit(MeasuredUnitName(c.unit));
    ASSERT_TRUE(again.value) << MeasuredUnitName(c.unit);
    EXPECT_EQ(*again.value, c.unit);
  }
  // The message lists the main names only, not spellings such as gal/min. A new unit has to be
  // added to this list as well.
  EXPECT_EQ(ParseMeasuredUnit("cfs").error,
            "Unknown flow unit \"cfs\": use one of mm/day, cm/day, in/day, mm, cm, in, L/s, m3/h, "
            "m3/s, gpm.");
  EXPECT_FALSE(ParseMeasuredUnit("").value);
  // The whole text must match; a known unit at its start is not enough.
  EXPECT_FALSE(ParseMeasuredUnit("mm/dayx").value);
}

TEST(MeasuredUnit, DepthsPerStepAreSummedDischargesNeedAnArea) {
  // "mm" is an amount that fell in one time step, while "mm/day" is a rate. Mixing them up would
  // add rates together or treat amounts as rates.
  EXPECT_TRUE(IsDepthPerStep(MeasuredUnit::Millimetres));
  EXPECT_TRUE(IsDepthPerStep(MeasuredUnit::Inches));
  EXPECT_FALSE(IsDepthPerStep(MeasuredUnit::MillimetresPerDay));
  EXPECT_FALSE(IsDepthPerStep(MeasuredUnit::LitresPerSecond));
  // A volume per time becomes a depth only when divided by an area. Depths, per step or per day,
  // need none.
  EXPECT_TRUE(NeedsArea(MeasuredUnit::GallonsPerMinute));
  EXPECT_TRUE(NeedsArea(MeasuredUnit::CubicMetresPerSecond));
  EXPECT_FALSE(NeedsArea(MeasuredUnit::CentimetresPerDay));
  EXPECT_FALSE(NeedsArea(MeasuredUnit::Centimetres));
}

TEST(DrainedArea, ANumberAboveZeroAndAUnit) {
  // The shown text is the normal form: one blank, a fixed unit name and a plain number, so "40
  // acres" becomes "40 acre" and "1.6e5m2" becomes "160000 m2".
  const struct {
    const char* text;
    double squareMetres;
    const char* shown;
  } good[] = {
      {"16ha", 160000.0, "16 ha"},         {"16 ha", 160000.0, "16 ha"},
      {"16HA", 160000.0, "16 ha"},         {"2.5ha", 25000.0, "2.5 ha"},
      {"1acre", 4046.8564224, "1 acre"},   {"40 acres", 40 * 4046.8564224, "40 acre"},
      {"3ac", 3 * 4046.8564224, "3 acre"}, {"160000m2", 160000.0, "160000 m2"},
      {"5 m\xC2\xB2", 5.0, "5 m2"},        {"1.6e5m2", 160000.0, "160000 m2"},
  };
  for (const auto& c : good) {
    const auto parsed = ParseDrainedArea(c.text);
    ASSERT_TRUE(parsed.value) << c.text << ": " << parsed.error;
    // Compared exactly, so the acre must be 4046.8564224 m2 to the last digit, with a single
    // multiplication by the number.
    EXPECT_EQ(parsed.value->SquareMetres(), c.squareMetres) << c.text;
    EXPECT_EQ(DrainedAreaText(*parsed.value), c.shown) << c.text;
  }
  // These fail for a missing number or unit, a value not above zero, an unknown unit name, text
  // left over, a number too large for a double, a decimal comma or a NaN. They share one message,
  // which quotes the input as it was typed.
  for (const char* bad : {"16", "ha", "0ha", "-3ha", "16 hectares", "16 ha 2", "1e400ha", "abc", "",
                          "1,5ha", "nan ha"}) {
    const auto parsed = ParseDrainedArea(bad);
    EXPECT_FALSE(parsed.value) << bad;
    EXPECT_EQ(parsed.error, "The drained area \"" + std::string(bad)
                                + "\" is not a number above 0 with ha, acre or m2, such as 16ha.");
  }
}

TEST(MeasuredFormat, ColumnsOrdersAndDelimitersFromTheUsersWords) {
  // Text made up of digits alone is a column number, counted from 1, so a header such as "3" can't
  // be chosen by name this way. One other character, as in "3a", makes it a name.
  EXPECT_EQ(ParseColumnChoice("3").value, ColumnChoice::Numbered(3));
  EXPECT_EQ(ParseColumnChoice(" flow (L/s) ").value, ColumnChoice::Named("flow (L/s)"));
  EXPECT_EQ(ParseColumnChoice("3a").value, ColumnChoice::Named("3a"));
  EXPECT_EQ(ParseColumnChoice("0").error, "Columns are numbered from 1 to 2147483647, not \"0\".");
  // A number too large is an error and does not fall back to being a header name.
  EXPECT_EQ(ParseColumnChoice("99999999999").error,
            "Columns are numbered from 1 to 2147483647, not \"99999999999\".");
  EXPECT_EQ(ParseColumnChoice("  ").error,
            "A column is a header name or a number from 1, not empty.");
  EXPECT_EQ(ParseDateOrder("iso").value, DateOrder::YearMonthDay);
  EXPECT_EQ(ParseDateOrder("DMY").value, DateOrder::DayMonthYear);
  EXPECT_EQ(ParseDateOrder("mdy").value, DateOrder::MonthDayYear);
  EXPECT_EQ(ParseDateOrder("YDM").error, "Unknown date order \"YDM\": use ISO, DMY or MDY.");
  // A delimiter may be given as the character itself or as a word in any case.
  EXPECT_EQ(ParseDelimiter(";").value, Delimiter::Semicolon);
  EXPECT_EQ(ParseDelimiter("Tab").value, Delimiter::Tab);
  EXPECT_EQ(ParseDelimiter("comma").value, Delimiter::Comma);
  EXPECT_EQ(ParseDelimiter("|").error, "Unknown delimiter \"|\": use comma, semicolon or tab.");
}

}  // namespace
}  // namespace drainedf
