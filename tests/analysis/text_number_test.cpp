/*
 * Checks the way from text to number and back. Reading takes the leading number of typed text in
 * double precision, or of a file item straight in single precision, and a reader fed in pieces
 * must agree with the reading of the whole. Writing gives a plain form with a space or a minus
 * sign in front, and IsNumberText must accept what the writers produce. The rounding helpers used
 * before display are checked too.
 */
#include "analysis/text_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "analysis/exact.h"
#include "test_files.h"

namespace drainedf {
namespace {

// Blanks, tabs and line feeds are skipped even inside a number, so "1 2" is 12, but a carriage
// return ends it. An exponent without digits is dropped: "1e+" is 1. Text that starts with no
// number gives 0, and so do "nan", "inf" and "0x10".
TEST(ValueOfText, ReadsTheLeadingNumberOfTypedText) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"10", 10.0},       {"", 0.0},    {"abc", 0.0},  {"12abc", 12.0}, {"1.5.2", 1.5},
      {" 0.125", 0.125},  {"-3", -3.0}, {"+4", 4.0},   {"1 2", 12.0},   {"\t1\n5", 15.0},
      {"- 2 . 5", -2.5},  {"1,5", 1.0}, {"1e", 1.0},   {"1e+", 1.0},    {"2e4", 20000.0},
      {"1.5E-3", 0.0015}, {"-", 0.0},   {"+.", 0.0},   {".5", 0.5},     {"5.", 5.0},
      {"nan", 0.0},       {"inf", 0.0}, {"0x10", 0.0}, {"1\r2", 1.0},   {"--1", 0.0},
      {"1e-400", 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(ValueOfText(c.text), c.value) << '"' << c.text << '"';
}

TEST(ValueOfText, BeyondDoubleRangeIsInfinite) {
  EXPECT_EQ(ValueOfText("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ValueOfText("-1e400"), -std::numeric_limits<double>::infinity());
}

// The German locale, whose decimal separator is a comma, is built into a
// folder of the test's own with the C library's localedef, so that the test
// runs on every machine.
TEST(ValueOfText, IgnoresTheLocaleDecimalComma) {
  const TempDir dir;
  const std::string build = "localedef -i de_DE -f UTF-8 " + dir.Path("de_DE.UTF-8");
  ASSERT_EQ(std::system(build.c_str()), 0) << build;
  // Copied into a string because later setlocale calls may overwrite the text it points to.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // LOCPATH names the folder that holds the locale's own folder. It must be set before setlocale
  // looks for the locale, and it is removed before the ASSERT below, so that a failure does not
  // leave it set.
  ASSERT_EQ(::setenv("LOCPATH", dir.path().c_str(), 1), 0);
  const bool set = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  ::unsetenv("LOCPATH");
  ASSERT_TRUE(set);
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(std::strtod("1,5", nullptr), 1.5);  // the C library now reads a comma

  EXPECT_EQ(ValueOfText("1.5"), 1.5);
  EXPECT_EQ(ValueOfText("1,5"), 1.0);
  EXPECT_EQ(ValueOfText("2.5e-3"), 0.0025);
  EXPECT_EQ(ValueOfFileItem("2.54").value, 2.54f);
  EXPECT_EQ(ValueOfFileItem("1,5").value, 1.0f);
  EXPECT_TRUE(ValueOfFileItem("1e39").outOfRange);
  EXPECT_EQ(DoubleToText(1.5), " 1.5");
  EXPECT_EQ(DoubleToText(1.5e20), " 1.5E+20");
  EXPECT_EQ(SingleToText(0.125f), " 0.125");
  // The locale belongs to the whole process, so later tests would inherit the comma. Only EXPECT
  // checks stand between the switch and this line, so a failing one still gets here.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(ValueOfFileItem, ConvertsStraightToSinglePrecision) {
  const struct {
    const char* item;
    float value;
  } cases[] = {
      {"2.54", 2.54f},
      {"0", 0.0f},
      {"-1.25", -1.25f},
      {"abc", 0.0f},
      {"12abc", 12.0f},
      {"1.5.2", 1.5f},
      {"", 0.0f},
      {"1e-50", 0.0f},
      {"1e-40", 1e-40f},
      {"+7", 7.0f},
      {"3.4028235e38", 3.4028235e38f},
      // Nearest single of a decimal, not the double rounded again.
      {"1.00000005960464477539062500000001", 1.0000001f},
  };
  for (const auto& c : cases) {
    const FileItemValue v = ValueOfFileItem(c.item);
    // Too small is not out of range: 1e-50 becomes 0, and 1e-40 keeps its subnormal value.
    EXPECT_FALSE(v.outOfRange) << c.item;
    EXPECT_EQ(v.value, c.value) << c.item;
  }
}

TEST(ValueOfFileItem, ReportsMagnitudesBeyondSingleRange) {
  // 3.5e38 fits a double but lies above the largest single, about 3.4028e38. Trailing letters do
  // not hide the overflow.
  for (const char* item : {"1e39", "-1e39", "3.5e38", "1e400", "7e38xyz"})
    EXPECT_TRUE(ValueOfFileItem(item).outOfRange) << item;
}

std::string Repeat(const std::string& s, std::size_t times) {
  std::string out;
  out.reserve(s.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += s;
  return out;
}

// Texts longer than the digits a conversion keeps: the value is the one
// that the whole text writes, correctly rounded.
TEST(ValueOfFileItem, KeepsTheExactValueOfALongText) {
  // The exponent must count against all the digits, even those too many to keep: 25 with 5000
  // zeros and e-5001 is 25 * 10^5000 / 10^5001 = 2.5.
  const std::string zeros = std::string(5000, '0');
  const struct {
    const char* name;
    std::string item;
    float value;
  } cases[] = {
      {"leading zeros", zeros + "1", 1.0f},
      {"leading zeros of a fraction", zeros + "2.54" + zeros, 2.54f},
      {"zeros after the point", "0." + zeros + "1", 0.0f},
      {"zeros after the point, then an exponent", "0." + zeros + "25e5001", 2.5f},
      {"digits, then an exponent that undoes them", "25" + zeros + "e-5001", 2.5f},
      // 2^24 + 1 lies halfway between two singles: it rounds to the even one,
      // however many zeros follow, but a 1 far behind lifts it above halfway.
      {"a halfway point", "16777217" + zeros + "e-5000", 16777216.0f},
      {"a halfway point with a 1 far behind", "16777217." + zeros + "1", 16777218.0f},
      {"just below a halfway point", "16777216." + Repeat("9", 2000), 16777216.0f},
      {"38 digits", Repeat("9", 38), 1e38f},
      {"the largest single, written out long", "340282346638528859811704183484516925440." + zeros,
       std::numeric_limits<float>::max()},
      {"a tiny number written out long", "0." + std::string(45, '0') + Repeat("1", 3000), 0.0f},
      {"the smallest single, written out long", "0." + std::string(44, '0') + "14" + zeros, 1e-45f},
      {"an exponent of many digits", "1e-" + zeros + "1", 0.1f},
      {"a negative number", "-" + zeros + "7.5" + zeros, -7.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FileItemValue v = ValueOfFileItem(c.item);
    EXPECT_FALSE(v.outOfRange);
    EXPECT_EQ(v.value, c.value);
  }
  // Covers overflow by sheer length as well as by exponent: 40 ones are about 1.1e39, and the
  // zeros in front of the exponent 39 do not change it. The message shows only the first 50
  // characters of texts that run to thousands.
  for (const std::string& beyond :
       {Repeat("1", 40), "1" + zeros, Repeat("1234567890", 5000), "1e" + zeros + "39",
        "340282356779733661637539395458142568448" + Repeat("0", 10)})
    EXPECT_TRUE(ValueOfFileItem(beyond).outOfRange) << beyond.substr(0, 50);

  // Typed text in double precision: 2^53 + 1 lies halfway.
  EXPECT_EQ(ValueOfText("9007199254740993" + zeros + "e-5000"), 9007199254740992.0);
  EXPECT_EQ(ValueOfText("9007199254740993." + zeros + "1"), 9007199254740994.0);
  // The blank is skipped after thousands of leading zeros too, so 1 and 2.5 join to 12.5.
  EXPECT_EQ(ValueOfText(zeros + "1 " + "2.5"), 12.5);
}

TEST(LeadingNumberReader, GivesTheSameValueWhateverThePieces) {
  const std::string zeros(1000, '0');
  for (const std::string& text :
       {std::string("-12.5e-3xyz"), "16777217." + zeros + "1", zeros + "2.54" + zeros + "e+2",
        "1e" + zeros + "39", std::string("+.5e"), std::string("7e-"), "0." + zeros + "1e1002"}) {
    LeadingNumberReader whole;
    whole.Feed(text);
    LeadingNumberReader bytes;
    // One byte at a time puts a break at every place in the number, so sign, point and exponent
    // must all carry over between calls. The view points at the loop's own c, which changes on the
    // next turn, so the reader must not hold on to it.
    for (char c : text) bytes.Feed(std::string_view(&c, 1));
    EXPECT_EQ(bytes.FileItem().value, whole.FileItem().value) << text.substr(0, 40);
    EXPECT_EQ(bytes.FileItem().outOfRange, whole.FileItem().outOfRange) << text.substr(0, 40);
    EXPECT_EQ(bytes.Double(), whole.Double()) << text.substr(0, 40);
    EXPECT_EQ(whole.FileItem().value, ValueOfFileItem(text).value);
  }
  LeadingNumberReader ended;
  ended.Feed("3x");
  EXPECT_TRUE(ended.Ended());
  // The x has ended the number for good: a later digit does not turn 3 into 35.
  ended.Feed("5");
  EXPECT_EQ(ended.Double(), 3.0);
}

// A space stands where the minus sign would be, and -0 is written as 0. Doubles keep 15
// significant digits and singles 7, and a whole number with more digits takes an exponent of at
// least two digits: 1234567 stays plain, while 1e7 becomes 1E+07.
TEST(NumberText, WritesThePlainFormOfTheBoxes) {
  const struct {
    double value;
    const char* text;
  } doubles[] = {
      {0.0, " 0"},          {-0.0, " 0"},
      {3.0, " 3"},          {0.125, " 0.125"},
      {-0.5, "-0.5"},       {365.25, " 365.25"},
      {1.235, " 1.235"},    {100.0, " 100"},
      {0.001, " 0.001"},    {1234567.125, " 1234567.125"},
      {0.1 + 0.2, " 0.3"},  // 15 significant digits
      {1e15, " 1E+15"},     {123456789012345.0, " 123456789012345"},
      {1.5e20, " 1.5E+20"}, {-2.5e-7, "-2.5E-07"},
      {0.0001, " 0.0001"},
  };
  for (const auto& c : doubles) EXPECT_EQ(DoubleToText(c.value), c.text);

  const struct {
    float value;
    const char* text;
  } singles[] = {
      {0.125f, " 0.125"},       {9.5f, " 9.5"},   {0.1f, " 0.1"},
      {100.0f, " 100"},         {66.7f, " 66.7"}, {1e7f, " 1E+07"},
      {1234567.0f, " 1234567"}, {0.0f, " 0"},     {-12.5f, "-12.5"},
  };
  for (const auto& c : singles) EXPECT_EQ(SingleToText(c.value), c.text);

  EXPECT_EQ(IntegerToText(3653), " 3653");
  EXPECT_EQ(IntegerToText(0), " 0");
  EXPECT_EQ(IntegerToText(-2), "-2");
}

TEST(DisplayRounding, RoundsHalvesUpFromTheSingleValue) {
  // The single nearest 1.0005 lies just below it.
  EXPECT_EQ(DoubleToText(RoundForDisplay3(1.0005f)), " 1");
  // The results match floor(1000 * x + 0.5) / 1000. Here 1234.5 + 0.5 gives 1235. For -1.2345 the
  // single lies just beyond the half, so the sum is just below -1234 and the floor is -1235.
  EXPECT_EQ(DoubleToText(RoundForDisplay3(1.2345f)), " 1.235");
  EXPECT_EQ(DoubleToText(RoundForDisplay3(0.0005f)), " 0.001");
  EXPECT_EQ(DoubleToText(RoundForDisplay3(-0.0004f)), " 0");
  EXPECT_EQ(DoubleToText(RoundForDisplay3(-1.2345f)), "-1.235");  // floored
  EXPECT_EQ(DoubleToText(RoundForDisplay3(-1.2344f)), "-1.234");
  // A double is rounded as it stands: 0.0025 times 1000 is 2.5 in double,
  // while the single nearest 0.0025 lies just below it.
  EXPECT_EQ(DoubleToText(RoundForDisplay3(0.0025)), " 0.003");
  EXPECT_EQ(DoubleToText(RoundForDisplay3(0.0025f)), " 0.002");
  EXPECT_EQ(DoubleToText(RoundForDisplay3(2.0 / 3.0)), " 0.667");
  EXPECT_EQ(DoubleToText(RoundForDisplay2(365.25f)), " 365.25");
  EXPECT_EQ(DoubleToText(RoundForDisplay2(14.925f)), " 14.93");
}

TEST(ExactHelpers, RoundHalvesToEven) {
  const struct {
    double v;
    double r;
  } cases[] = {{0.5, 0},         {1.5, 2},   {2.5, 2},   {-0.5, -0}, {-1.5, -2},
               {16000.5, 16000}, {31.5, 32}, {30.5, 30}, {2.4999, 2}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.r) << c.v;
  // Values beyond 16 bits stop at the limit, and a NaN becomes 0.
  EXPECT_EQ(RoundHalfEvenToInt16(40000.0), 32767);
  EXPECT_EQ(RoundHalfEvenToInt16(std::nan("")), 0);
  // Rounds down, not towards zero, which would give 0.
  EXPECT_EQ(Int(-0.5), -1.0);
  EXPECT_EQ(CentimetresToInches(2.54f), 1.0f);
  EXPECT_EQ(CentimetresToInches(7.62f), 3.0f);
}

}  // namespace
}  // namespace drainedf

namespace drainedf {
namespace {

// Each number has one accepted spelling: a space or minus in front, no needless zeros, digits on
// both sides of a point, and an exponent with a capital E, a sign and at least two digits.
TEST(IsNumberText, AcceptsTheFormOfTheBoxesOnly) {
  for (const char* ok : {" 0", " 3", "-3", " 0.125", " 365.25", " 1E+15", "-2.5E-07", " 10"})
    EXPECT_TRUE(IsNumberText(ok)) << ok;
  for (const char* bad : {"", "0", "3", " ", " 03", " 0.10", " 1.", " .5", " 1e+15", " 1E15",
                          " 1E+5", " Infinity", " NaN", "--1", " 1 ", "+1"})
    EXPECT_FALSE(IsNumberText(bad)) << bad;
}

// The values reach the ends of both ranges, down to the smallest subnormals, where the exponent
// has two or three digits.
TEST(IsNumberText, HoldsForEveryConversion) {
  for (double v : {0.0, 1.0, -0.5, 123456.789, 1e15, 1e300, -4.9e-324, 0.001, 99.95})
    EXPECT_TRUE(IsNumberText(DoubleToText(v))) << v;
  for (float v : {0.0f, 3.4e38f, -1e-45f, 66.7f, 1e7f})
    EXPECT_TRUE(IsNumberText(SingleToText(v))) << v;
}

}  // namespace
}  // namespace drainedf
