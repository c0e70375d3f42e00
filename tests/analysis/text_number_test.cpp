#include "analysis/text_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "analysis/exact.h"

namespace drainedf {
namespace {

TEST(ValueOfText, ReadsTheLeadingNumberOfTypedText) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"10", 10.0},          {"", 0.0},          {"abc", 0.0},
      {"12abc", 12.0},       {"1.5.2", 1.5},     {" 0.125", 0.125},
      {"-3", -3.0},          {"+4", 4.0},        {"1 2", 12.0},
      {"\t1\n5", 15.0},      {"- 2 . 5", -2.5},  {"1,5", 1.0},
      {"1e", 1.0},           {"1e+", 1.0},       {"2e4", 20000.0},
      {"1.5E-3", 0.0015},    {"-", 0.0},         {"+.", 0.0},
      {".5", 0.5},           {"5.", 5.0},        {"nan", 0.0},
      {"inf", 0.0},          {"0x10", 0.0},      {"1\r2", 1.0},
      {"--1", 0.0},          {"1e-400", 0.0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ValueOfText(c.text), c.value) << '"' << c.text << '"';
}

TEST(ValueOfText, BeyondDoubleRangeIsInfinite) {
  EXPECT_EQ(ValueOfText("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ValueOfText("-1e400"), -std::numeric_limits<double>::infinity());
}

TEST(ValueOfText, IgnoresTheLocaleDecimalComma) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    GTEST_SKIP() << "no locale with a decimal comma on this machine";
  EXPECT_EQ(ValueOfText("1.5"), 1.5);
  EXPECT_EQ(DoubleToText(1.5), " 1.5");
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(ValueOfFileItem, ConvertsStraightToSinglePrecision) {
  const struct {
    const char* item;
    float value;
  } cases[] = {
      {"2.54", 2.54f},     {"0", 0.0f},          {"-1.25", -1.25f},
      {"abc", 0.0f},       {"12abc", 12.0f},     {"1.5.2", 1.5f},
      {"", 0.0f},          {"1e-50", 0.0f},      {"1e-40", 1e-40f},
      {"+7", 7.0f},        {"3.4028235e38", 3.4028235e38f},
      // Nearest single of a decimal, not the double rounded again.
      {"1.00000005960464477539062500000001", 1.0000001f},
  };
  for (const auto& c : cases) {
    const FileItemValue v = ValueOfFileItem(c.item);
    EXPECT_FALSE(v.outOfRange) << c.item;
    EXPECT_EQ(v.value, c.value) << c.item;
  }
}

TEST(ValueOfFileItem, ReportsMagnitudesBeyondSingleRange) {
  for (const char* item : {"1e39", "-1e39", "3.5e38", "1e400", "7e38xyz"})
    EXPECT_TRUE(ValueOfFileItem(item).outOfRange) << item;
}

TEST(NumberText, WritesThePlainFormOfTheBoxes) {
  const struct {
    double value;
    const char* text;
  } doubles[] = {
      {0.0, " 0"},          {-0.0, " 0"},          {3.0, " 3"},
      {0.125, " 0.125"},    {-0.5, "-0.5"},        {365.25, " 365.25"},
      {1.235, " 1.235"},    {100.0, " 100"},       {0.001, " 0.001"},
      {1234567.125, " 1234567.125"},
      {0.1 + 0.2, " 0.3"},  // 15 significant digits
      {1e15, " 1E+15"},     {123456789012345.0, " 123456789012345"},
      {1.5e20, " 1.5E+20"}, {-2.5e-7, "-2.5E-07"}, {0.0001, " 0.0001"},
  };
  for (const auto& c : doubles) EXPECT_EQ(DoubleToText(c.value), c.text);

  const struct {
    float value;
    const char* text;
  } singles[] = {
      {0.125f, " 0.125"}, {9.5f, " 9.5"},  {0.1f, " 0.1"},  {100.0f, " 100"},
      {66.7f, " 66.7"},   {1e7f, " 1E+07"}, {1234567.0f, " 1234567"},
      {0.0f, " 0"},       {-12.5f, "-12.5"},
  };
  for (const auto& c : singles) EXPECT_EQ(SingleToText(c.value), c.text);

  EXPECT_EQ(IntegerToText(3653), " 3653");
  EXPECT_EQ(IntegerToText(0), " 0");
  EXPECT_EQ(IntegerToText(-2), "-2");
}

TEST(DisplayRounding, RoundsHalvesUpFromTheSingleValue) {
  // The single nearest 1.0005 lies just below it.
  EXPECT_EQ(DoubleToText(RoundForDisplay3(1.0005f)), " 1");
  EXPECT_EQ(DoubleToText(RoundForDisplay3(1.2345f)), " 1.235");
  EXPECT_EQ(DoubleToText(RoundForDisplay3(0.0005f)), " 0.001");
  EXPECT_EQ(DoubleToText(RoundForDisplay3(-0.0004f)), " 0");
  EXPECT_EQ(DoubleToText(RoundForDisplay3(-1.2345f)), "-1.235");  // floored
  EXPECT_EQ(DoubleToText(RoundForDisplay3(-1.2344f)), "-1.234");
  EXPECT_EQ(DoubleToText(RoundForDisplay2(365.25f)), " 365.25");
  EXPECT_EQ(DoubleToText(RoundForDisplay2(14.925f)), " 14.93");
}

TEST(ExactHelpers, RoundHalvesToEven) {
  const struct {
    double v;
    double r;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, -0}, {-1.5, -2},
               {16000.5, 16000}, {31.5, 32}, {30.5, 30}, {2.4999, 2}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.r) << c.v;
  EXPECT_EQ(RoundHalfEvenToInt16(40000.0), 32767);
  EXPECT_EQ(RoundHalfEvenToInt16(std::nan("")), 0);
  EXPECT_EQ(Int(-0.5), -1.0);
  EXPECT_EQ(CentimetresToInches(2.54f), 1.0f);
  EXPECT_EQ(CentimetresToInches(7.62f), 3.0f);
}

}  // namespace
}  // namespace drainedf

namespace drainedf {
namespace {

TEST(IsNumberText, AcceptsTheFormOfTheBoxesOnly) {
  for (const char* ok : {" 0", " 3", "-3", " 0.125", " 365.25", " 1E+15", "-2.5E-07", " 10"})
    EXPECT_TRUE(IsNumberText(ok)) << ok;
  for (const char* bad : {"", "0", "3", " ", " 03", " 0.10", " 1.", " .5", " 1e+15", " 1E15",
                          " 1E+5", " Infinity", " NaN", "--1", " 1 ", "+1"})
    EXPECT_FALSE(IsNumberText(bad)) << bad;
}

TEST(IsNumberText, HoldsForEveryConversion) {
  for (double v : {0.0, 1.0, -0.5, 123456.789, 1e15, 1e300, -4.9e-324, 0.001, 99.95})
    EXPECT_TRUE(IsNumberText(DoubleToText(v))) << v;
  for (float v : {0.0f, 3.4e38f, -1e-45f, 66.7f, 1e7f})
    EXPECT_TRUE(IsNumberText(SingleToText(v))) << v;
}

}  // namespace
}  // namespace drainedf
