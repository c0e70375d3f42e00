// The message box's layout, as geometry over a small metrics interface.
//
// Everything inside the box (text, icon, buttons, margins) is in client
// pixels; the box's outer size and its place are in screen twips. The steps
// run once per showing, in the order ApplyFont, PaintIcon, MeasureMsg,
// MakeButtons, DrawMsg, PlaceBox.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "msgbox/msg_codes.h"

namespace drainedf::msgbox {

// Flags of the text measuring and drawing.
enum TextFlags : std::uint32_t {
  DT_LEFT = 0x0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_WORDBREAK = 0x10,
  DT_CALCRECT = 0x400,
  DT_NOPREFIX = 0x800,
  DT_RTLREADING = 0x20000,
};

// Bits of Buttons.
inline constexpr std::int32_t kButtonSetMask = 0xF;
inline constexpr std::int32_t kIconMask = 0xF0;
inline constexpr std::int32_t kDefaultButtonMask = 0x300;
inline constexpr std::int32_t kRightAlign = 0x80000;
inline constexpr std::int32_t kRightToLeft = 0x100000;

struct Rect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
};

// The message font as the platform describes it.
struct LogFont {
  std::int32_t lfHeight = 0;  // pixels, negative: the character height
  std::int32_t lfWeight = 400;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfStrikeOut = 0;
  std::string lfFaceName;  // at most 32 bytes are taken
};

// A font to make, as MakeFont gives it.
struct FontSpec {
  std::string faceName;
  double pointSize = 0.0;
  bool bold = false;
  bool italic = false;
  bool strikeOut = false;
  bool operator==(const FontSpec&) const = default;
};

struct TextExtent {
  std::int32_t width = 0, height = 0;
};

// What the layout asks of the window system.
class MsgMetrics {
 public:
  virtual ~MsgMetrics() = default;
  // The system's message font; nothing when it cannot be read.
  virtual std::optional<LogFont> MessageFont() = 0;
  // The vertical pixels per inch of the box's device.
  virtual std::int32_t LogPixelsY() = 0;
  // Makes font the box's font: later extents and measurings use it.
  virtual void SetFont(const FontSpec& font) = 0;
  // Width and height of one string in the box's font.
  virtual TextExtent Extent(const std::string& text) = 0;
  // Measures text as DT_CALCRECT does: sets r.right to the right edge of the
  // widest line (wrapping within r.left..r.right with DT_WORDBREAK; a word
  // longer than that widens it) and r.bottom to r.top + the height, which it
  // returns.
  virtual std::int32_t MeasureText(const std::string& text, Rect& r, std::uint32_t flags) = 0;
  // Whether the standard icon of code k (1 to 15) exists and can be drawn.
  virtual bool HasIcon(int k) = 0;
  virtual double ScreenWidthTwips() = 0;
  virtual double ScreenHeightTwips() = 0;
  virtual double TwipsPerPixelX() = 0;
  virtual double TwipsPerPixelY() = 0;
  // Outer size less client size of the box's window, in pixels.
  virtual TextExtent FrameSize() = 0;
};

// One button set of Buttons AND 0xF.
struct ButtonSet {
  std::vector<std::string> captions;
  std::vector<std::int32_t> values;
  std::optional<int> cancelIndex;  // the button that Esc clicks
  bool removeClose = false;        // the window offers no Close command
};
ButtonSet ButtonsFor(std::int32_t Buttons);

// Where the box stands: its owner's outer rectangle in screen twips.
struct OwnerPlace {
  double left = 0, top = 0, width = 0, height = 0;
};

struct MsgRequest {
  std::string Prompt;
  std::int32_t Buttons = 0;
  std::int32_t TextAlignment = 0;
  std::int32_t X = kCentreOnScreen, Y = kCentreOnScreen;
  std::optional<OwnerPlace> owner;
};

// The layout that the box applies and paints from.
struct MsgLayout {
  // The text as drawn: the prompt, or where the box would not fit on the
  // screen, the prompt with its long words shortened in the middle and cut
  // short where it would be taller than the screen ("\u2026" each).
  std::string text;
  std::optional<FontSpec> font;  // nothing: the design font stays
  int iconCode = 0;              // 0: no icon drawn; else drawn at (12, 12)
  Rect TextRect;                 // where the text is drawn
  std::uint32_t drawFlags = 0;   // F of DrawMsg, without DT_CALCRECT
  bool rightToLeft = false;
  ButtonSet buttons;
  std::int32_t buttonWidth = 0, buttonHeight = 0, buttonTop = 0;
  std::vector<std::int32_t> buttonLefts;
  double outerWidthTwips = 0, outerHeightTwips = 0;
  std::int32_t clientWidth = 0, clientHeight = 0;
  std::int32_t leftTwips = 0, topTwips = 0;
};

// The design of the box: a client area of 3465 x 2100 twips and a first
// button of 1095 x 360 twips.
inline constexpr double kDesignClientWidthTwips = 3465;
inline constexpr double kDesignClientHeightTwips = 2100;
inline constexpr double kDesignButtonWidthTwips = 1095;
inline constexpr double kDesignButtonHeightTwips = 360;

// Size in points of a LOGFONT height at dpi pixels per inch, and the rest.
FontSpec MakeFont(const LogFont& lf, std::int32_t dpi);

// Runs the whole layout of one showing. A box that would be wider than the
// screen is laid out again with each word wider than the wrapping width
// (a long path) shortened in the middle to that width; one that would be
// taller with as much of the text as fits, then an ellipsis. (A button row
// wider than the screen stays as it is.)
MsgLayout ComputeMsgLayout(const MsgRequest& request, MsgMetrics& metrics);

// The word with as many of its first and last characters as fit in width
// pixels around an ellipsis; the word itself when it fits.
std::string ElidedInTheMiddle(const std::string& word, std::int32_t width, MsgMetrics& metrics);

}  // namespace drainedf::msgbox
