/*
 * Checks the arithmetic of the message box layout against figures worked out by hand, with no
 * window or real font. A request goes through the Layout helper into ComputeMsgLayout, which asks
 * a FakeMetrics for text sizes; the tests then read the returned rectangles, button places and
 * twips, and the log of measurings that the fake kept. Widths follow from 7 pixels a character,
 * 12-pixel margins and 15 twips a pixel. MakeFont, ButtonsFor and ElidedInTheMiddle are also
 * tested directly.
 */
#include "msgbox/msg_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fake_metrics.h"

namespace drainedf::msgbox {
namespace {

// m is not reset: a call appends to its measurings, so tests that index the log use a new
// FakeMetrics. The default -2 centres the box on the screen.
MsgLayout Layout(FakeMetrics& m, const std::string& prompt, std::int32_t buttons,
                 std::int32_t alignment = 0, std::int32_t x = -2, std::int32_t y = -2,
                 std::optional<OwnerPlace> owner = std::nullopt) {
  MsgRequest r;
  r.Prompt = prompt;
  r.Buttons = buttons;
  r.TextAlignment = alignment;
  r.X = x;
  r.Y = y;
  r.owner = owner;
  return ComputeMsgLayout(r, m);
}

// A word is 28 pixels and a space 7, so n words on one line take 35n - 7: 40 words are 1393
// pixels.
std::string Words(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += (i ? " " : "") + std::string("word");
  return s;
}

// The size is -height * 72 / dpi: 11 * 72 / 96 = 8.25, 16 * 72 / 120 = 9.6, and a positive height
// of 12 gives -9. Weight 401 is bold where 400 is not. The face ends at its first NUL and at 32
// characters.
TEST(MakeFont, TakesSizeWeightStyleAndFace) {
  const struct {
    LogFont lf;
    std::int32_t dpi;
    FontSpec expected;
  } cases[] = {
      {{-11, 400, 0, 0, "Tahoma"}, 96, {"Tahoma", 8.25, false, false, false}},
      {{-16, 401, 1, 0, "Segoe UI"}, 120, {"Segoe UI", 9.6, true, true, false}},
      {{-12, 700, 0, 1, std::string("Face\0junk", 9)}, 96, {"Face", 9.0, true, false, true}},
      {{-13, 400, 0, 0, std::string(40, 'x')},
       96,
       {std::string(32, 'x'), 9.75, false, false, false}},
      {{12, 100, 0, 0, "Up"}, 96, {"Up", -9.0, false, false, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeFont(c.lf, c.dpi), c.expected) << c.lf.lfFaceName;
}

// The low four bits choose the set: 64 + 0x300 + 3 still gives set 3, and both 6 and 15 give a
// lone Cancel. Sets 2 and 4 have no cancel index and lose the close button, so the user must pick
// an answer.
TEST(ButtonsFor, GivesTheSetsWithValuesCancelAndClose) {
  const struct {
    std::int32_t buttons;
    std::vector<std::string> captions;
    std::vector<std::int32_t> values;
    std::optional<int> cancel;
    bool removeClose;
  } cases[] = {
      {0, {"OK"}, {1}, 0, false},
      {1, {"OK", "Cancel"}, {1, 2}, 1, false},
      {2, {"Abort", "Retry", "Ignore"}, {3, 4, 5}, std::nullopt, true},
      {3, {"Yes", "No", "Cancel"}, {6, 7, 2}, 2, false},
      {4, {"Yes", "No"}, {6, 7}, std::nullopt, true},
      {5, {"Retry", "Cancel"}, {4, 2}, 1, false},
      {6, {"Cancel"}, {2}, 0, false},
      {15, {"Cancel"}, {2}, 0, false},
      {64 + 0x300 + 3, {"Yes", "No", "Cancel"}, {6, 7, 2}, 2, false},
  };
  for (const auto& c : cases) {
    const ButtonSet s = ButtonsFor(c.buttons);
    EXPECT_EQ(s.captions, c.captions) << c.buttons;
    EXPECT_EQ(s.values, c.values) << c.buttons;
    EXPECT_EQ(s.cancelIndex, c.cancel) << c.buttons;
    EXPECT_EQ(s.removeClose, c.removeClose) << c.buttons;
  }
}

TEST(MsgLayout, OneLineWithoutIconFitsTheTextOrTheRow) {
  FakeMetrics m;
  // "Hello there" is 77 pixels: right edge 89, wider than the one button row.
  const MsgLayout a = Layout(m, "Hello there", 0);
  EXPECT_EQ(a.font, (FontSpec{"Message Sans", 8.25, false, false, false}));
  EXPECT_EQ(a.buttonWidth, 66);
  EXPECT_EQ(a.buttonHeight, 23);
  EXPECT_EQ(a.iconCode, 0);
  EXPECT_EQ(a.TextRect, (Rect{12, 16, 89, 29}));
  EXPECT_EQ(a.buttonTop, 16 + 13 + 16);
  EXPECT_EQ(a.clientWidth, 89 + 12);
  EXPECT_EQ(a.clientHeight, 45 + 23 + 12);
  EXPECT_EQ(a.outerWidthTwips, (101 + 8) * 15.0);
  EXPECT_EQ(a.outerHeightTwips, (80 + 30) * 15.0);
  EXPECT_EQ(a.buttonLefts, (std::vector<std::int32_t>{18}));  // 17.5 to even

  // Three buttons of 66: c = 74, R = 214, client 238, row from 12.
  const MsgLayout b = Layout(m, "Hi", 3);
  // 12 + 3 * 66 + 2 * 8 + 12 = 238: the button row, not the 14 pixels of text, sets the width.
  EXPECT_EQ(b.clientWidth, 238);
  EXPECT_EQ(b.buttonLefts, (std::vector<std::int32_t>{12, 86, 160}));
  EXPECT_EQ(b.TextRect.left, 12);
  EXPECT_EQ(b.TextRect.right, 12 + 14);  // the text keeps its own width
}

TEST(MsgLayout, WrapsWithinTwoThirdsOfTheScreen) {
  // 1024 pixels: W = 683 (683.008); wrapped within 627 beside an icon and
  // 671 without.
  const struct {
    std::int32_t buttons;
    std::int32_t wrapRight;
  } cases[] = {{64, 683 - 56}, {0, 683 - 12}};
  for (const auto& c : cases) {
    FakeMetrics m;
    const MsgLayout l = Layout(m, Words(40), c.buttons);
    // Stops before the indexing below. The first measuring is without wrapping; its 1393 pixels go
    // past W, so a second one wraps, and the last uses the drawing flags.
    ASSERT_GE(m.measurings.size(), 3u);
    EXPECT_EQ(m.measurings[0].given.right, 200);
    EXPECT_EQ(m.measurings[0].given.bottom, 26);
    EXPECT_EQ(m.measurings[0].flags, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(m.measurings[1].given.right, c.wrapRight);
    EXPECT_EQ(m.measurings[1].flags, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    EXPECT_LE(l.TextRect.right, c.wrapRight);
    EXPECT_GT(l.TextRect.bottom - l.TextRect.top, 13);  // more than one line
  }
}

TEST(MsgLayout, KeepsATextOnOneLineUpToTheLimit) {
  FakeMetrics m;
  // 95 characters: 665 pixels, right edge 677 beside no icon, below W = 683.
  const MsgLayout l = Layout(m, std::string(95, 'a'), 0);
  EXPECT_EQ(m.measurings.size(), 2u);  // no wrapped measuring
  EXPECT_EQ(l.TextRect.right, 677);
  // W limits the text's right edge, not the client width: 677 + 12 = 689 is above 683.
  EXPECT_EQ(l.clientWidth, 689);
}

TEST(MsgLayout, AWordLongerThanTheLimitWidensTheBox) {
  FakeMetrics m;
  // The long word is 840 pixels and cannot wrap; with margins and frame the box is 872 wide, still
  // under 1024, so the text is not shortened.
  const MsgLayout l = Layout(m, "short " + std::string(120, 'w') + " end", 0);
  EXPECT_EQ(l.TextRect.right, 12 + 120 * 7);
  EXPECT_EQ(l.clientWidth, 12 + 120 * 7 + 12);
}

TEST(MsgLayout, NoBoxIsLargerThanTheScreen) {
  // A path of 5,040 characters (35 kB of pixels), and 200 lines: on a
  // screen of 1024 x 768 neither box grows beyond it.
  std::string path = "/data";
  while (path.size() < 5040) path += "/folder" + std::to_string(path.size());
  path += "/x.plt";
  const std::string refusal = "Cannot open the file \"" + path + "\":\nNo such file or directory.";
  std::string lines;
  for (int i = 0; i < 200; ++i) lines += "line " + std::to_string(i) + " of the list\n";
  const struct {
    const char* name;
    std::string prompt;
    std::int32_t buttons;
    // What the shortened text must still begin and end with: a long word loses its middle, while
    // too many lines lose their end, leaving the ellipsis (U+2026 in UTF-8) last.
    std::string starts, ends;
  } cases[] = {
      {"a long path", refusal, 0, "Cannot open the file \"/data/folder5/folder",
       "/x.plt\":\nNo such file or directory."},
      {"a long path beside an icon", refusal, kExclamationOk, "Cannot open the file \"/data/",
       "/x.plt\":\nNo such file or directory."},
      {"many lines", lines, 0, "line 0 of the list\nline 1 of the list\n", "\xE2\x80\xA6"},
      {"a long path in many lines", lines + refusal, 0, "line 0 of", "\xE2\x80\xA6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeMetrics m;
    const MsgLayout l = Layout(m, c.prompt, c.buttons);
    EXPECT_LE(l.outerWidthTwips, 1024 * 15.0);
    EXPECT_LE(l.outerHeightTwips, 768 * 15.0);
    EXPECT_GE(l.leftTwips, 0);
    EXPECT_GE(l.topTwips, 0);
    EXPECT_EQ(l.text.substr(0, c.starts.size()), c.starts);
    ASSERT_GE(l.text.size(), c.ends.size());
    EXPECT_EQ(l.text.substr(l.text.size() - c.ends.size()), c.ends);
    // Shortened in the middle to the wrapping width: 683 less the left edge.
    EXPECT_LE(l.TextRect.right, 683);
    EXPECT_NE(l.text.find("\xE2\x80\xA6"), std::string::npos);
    EXPECT_LT(l.text.size(), c.prompt.size());
  }
  // A box that fits keeps its text as it is, long words and all.
  FakeMetrics m;
  const std::string wide = "short " + std::string(120, 'w') + " end";
  EXPECT_EQ(Layout(m, wide, 0).text, wide);
}

// The room left by the ellipsis is split around it, the odd character going in front: 42 / 7 - 3 =
// 3 gives two and one, 49 / 7 - 3 = 4 gives two and two. In those same 4 bytes, two-byte
// characters fit once on each side.
TEST(ElidedInTheMiddle, KeepsTheEndsOfAWordThatFitsNot) {
  FakeMetrics m;  // 7 pixels a byte
  EXPECT_EQ(ElidedInTheMiddle("abcdef", 42, m), "abcdef");
  // The ellipsis is 3 bytes: 21 pixels, and 3 of 6 characters around it.
  EXPECT_EQ(ElidedInTheMiddle("abcdefg", 42, m), "ab\xE2\x80\xA6g");
  EXPECT_EQ(ElidedInTheMiddle("abcdefgh", 49, m), "ab\xE2\x80\xA6gh");
  // Characters of several bytes are kept whole.
  EXPECT_EQ(ElidedInTheMiddle("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 49, m),
            "\xC3\xA9\xE2\x80\xA6\xC3\xA9");
  EXPECT_EQ(ElidedInTheMiddle("abcdefgh", 1, m), "\xE2\x80\xA6");
}

// buttonTop is the larger of 60 and 16 + line height + 16: 28 gives exactly 60, 29 gives 61, 40
// gives 72.
TEST(MsgLayout, ButtonsBesideAnIconStandAt60UntilTheTextIsTaller) {
  const struct {
    std::int32_t lineHeight;
    std::int32_t buttonTop;
  } cases[] = {{13, 60}, {27, 60}, {28, 60}, {29, 61}, {40, 72}};
  for (const auto& c : cases) {
    FakeMetrics m;
    m.lineHeight = c.lineHeight;
    const MsgLayout l = Layout(m, "Short help", 64);
    EXPECT_EQ(l.iconCode, 4);
    EXPECT_EQ(l.TextRect.left, 56);
    EXPECT_EQ(l.buttonTop, c.buttonTop) << c.lineHeight;
    EXPECT_EQ(l.clientHeight, c.buttonTop + l.buttonHeight + 12);
  }
}

TEST(MsgLayout, IconCodesWithoutASystemIconDrawNone) {
  FakeMetrics m;
  // The icon code is in bits 4 to 7, here 5, 6 and 15, while the fake knows 1 to 4 until 5 is
  // added below.
  for (std::int32_t buttons : {0x50, 0x60, 0xF0}) {
    const MsgLayout l = Layout(m, "x", buttons);
    EXPECT_EQ(l.iconCode, 0) << buttons;
    EXPECT_EQ(l.TextRect.left, 12);
  }
  m.icons.push_back(5);
  EXPECT_EQ(Layout(m, "x", 0x50).iconCode, 5);
}

TEST(MsgLayout, UnreadableMetricsKeepTheDesignFontAndButton) {
  FakeMetrics m;
  m.font.reset();
  const MsgLayout l = Layout(m, "Hello", 1);
  EXPECT_FALSE(l.font);
  EXPECT_FALSE(m.fontSet);
  EXPECT_EQ(l.buttonWidth, 73);                                   // 1095 twips
  EXPECT_EQ(l.buttonHeight, 24);                                  // 360 twips
  EXPECT_EQ(l.buttonLefts, (std::vector<std::int32_t>{12, 93}));  // client 178
}

// The fake finds no lines in an empty text, so the height is 0 and the width falls back to 3465 /
// 15 = 231 pixels.
TEST(MsgLayout, ANonPositiveMeasuredHeightKeepsTheDesignWidth) {
  FakeMetrics m;
  const MsgLayout l = Layout(m, "", 0);
  EXPECT_EQ(l.clientWidth, 231);  // 3465 twips
  // DrawMsg still places the buttons and sizes the height.
  EXPECT_EQ(l.buttonTop, 16 + 0 + 16);
  EXPECT_EQ(l.clientHeight, 32 + 23 + 12);
}

// 0x80000 forces right alignment over the 2 given, and an alignment outside the known ones, such
// as 7, is drawn left.
TEST(MsgLayout, DrawsWithTheAlignmentItIsGiven) {
  const struct {
    std::int32_t buttons, alignment;
    std::uint32_t flags;
    bool rtl;
  } cases[] = {
      {0, 0, DT_LEFT, false},        {0, 1, DT_RIGHT, false},
      {0, 2, DT_CENTER, false},      {0, 7, DT_LEFT, false},
      {0x80000, 2, DT_RIGHT, false}, {0x100000, 0, DT_LEFT | DT_RTLREADING, true},
  };
  for (const auto& c : cases) {
    FakeMetrics m;
    const MsgLayout l = Layout(m, "text", c.buttons, c.alignment);
    EXPECT_EQ(l.drawFlags, c.flags | DT_WORDBREAK | DT_NOPREFIX) << c.buttons << ' ' << c.alignment;
    EXPECT_EQ(l.rightToLeft, c.rtl);
    EXPECT_EQ(m.measurings.back().flags, l.drawFlags | DT_CALCRECT);
  }
}

// Six words take 6 * 35 - 7 = 203 pixels: over the first limit of 188, so five a line and three
// lines, but within the 214 that the widened box allows, so two lines. Without measuring again the
// box would be a line too tall.
TEST(MsgLayout, WrapsLessOnceTheButtonRowWidensTheBox) {
  FakeMetrics m;
  m.screenWidthPx = 300;                        // W = 200: wraps within 188
  const MsgLayout l = Layout(m, Words(12), 2);  // three buttons: client 238
  EXPECT_EQ(m.measurings[1].given.right, 200 - 12);
  EXPECT_EQ(l.clientWidth, 238);
  EXPECT_EQ(m.measurings.back().given.right, 238 - 12);
  const std::int32_t finalLines = (l.TextRect.bottom - l.TextRect.top) / 13;
  EXPECT_EQ(finalLines, 2);  // 12 words of 35 pixels within 214
}

// In twips the box is 109 * 15 = 1635 wide and 1650 high. Centred, left is (15360 - 1635) / 2 =
// 6862.5, which nearbyint takes to the even 6862; over the owner it is (6000 - 1635) / 2 + 1500 =
// 3682.5, so 3682.
TEST(PlaceBox, CentresClampsAndFollowsTheOwner) {
  const double sw = 1024 * 15.0, sh = 768 * 15.0;
  FakeMetrics m;
  const MsgLayout centred = Layout(m, "Hello there", 0);
  const double w = centred.outerWidthTwips, h = centred.outerHeightTwips;
  EXPECT_EQ(centred.leftTwips, static_cast<std::int32_t>(std::nearbyint((sw - w) / 2)));
  EXPECT_EQ(centred.topTwips, static_cast<std::int32_t>(std::nearbyint((sh - h) / 2)));

  const OwnerPlace owner{1500, 3000, 6000, 4500};
  const struct {
    const char* name;
    std::int32_t x, y;
    std::optional<OwnerPlace> owner;
    double left, top;
  } cases[] = {
      {"-1 without owner centres like -2", -1, -1, std::nullopt, (sw - w) / 2, (sh - h) / 2},
      {"-1 over the owner", -1, -1, owner, (6000 - w) / 2 + 1500, (4500 - h) / 2 + 3000},
      {"-2 ignores the owner", -2, -2, owner, (sw - w) / 2, (sh - h) / 2},
      {"negative edges go to 0", -5, -300, std::nullopt, 0, 0},
      {"far right stays on the screen", 900000, 900000, std::nullopt, sw - w, sh - h},
      {"given places stand", 150, 300, owner, 150, 300},
  };
  for (const auto& c : cases) {
    FakeMetrics f;
    const MsgLayout l = Layout(f, "Hello there", 0, 0, c.x, c.y, c.owner);
    EXPECT_EQ(l.leftTwips, static_cast<std::int32_t>(std::nearbyint(c.left))) << c.name;
    EXPECT_EQ(l.topTwips, static_cast<std::int32_t>(std::nearbyint(c.top))) << c.name;
  }

  // A box wider than the screen, placed beyond its right edge: the right
  // edges meet and the left edge lies off the screen.
  FakeMetrics narrow;
  narrow.screenWidthPx = 150;
  // Three buttons need 238 pixels, 246 with the frame, so left is (150 - 246) * 15 = -1440.
  const MsgLayout wide = Layout(narrow, "x", 2, 0, 99999, 0);
  EXPECT_EQ(wide.leftTwips, static_cast<std::int32_t>(150 * 15.0 - wide.outerWidthTwips));
  EXPECT_LT(wide.leftTwips, 0);
}

}  // namespace
}  // namespace drainedf::msgbox
