// Metrics with fixed text extents, so that layout figures are exact: every
// character is 7 pixels wide, "Cancel" 33 pixels, a line lineHeight high.
#pragma once

#include <sstream>
#include <vector>

#include "msgbox/msg_layout.h"

namespace drainedf::msgbox {

// Tests set these fields before a layout call and read measurings and fontSet after it. The twips
// figures stay at 15 a pixel whatever dpi holds.
class FakeMetrics : public MsgMetrics {
 public:
  std::optional<LogFont> font = LogFont{-11, 400, 0, 0, "Message Sans"};
  std::int32_t dpi = 96;
  std::int32_t lineHeight = 13;
  std::int32_t charWidth = 7;
  std::int32_t screenWidthPx = 1024, screenHeightPx = 768;
  TextExtent frame{8, 30};
  std::vector<int> icons = {1, 2, 3, 4};

  struct Measuring {
    Rect given;
    std::uint32_t flags;
  };
  // One entry a call, copied before MeasureText overwrites the rectangle, so that a test sees the
  // limits and flags the layout asked with, in order.
  std::vector<Measuring> measurings;
  std::optional<FontSpec> fontSet;

  std::optional<LogFont> MessageFont() override { return font; }
  std::int32_t LogPixelsY() override { return dpi; }
  void SetFont(const FontSpec& f) override { fontSet = f; }
  TextExtent Extent(const std::string& text) override {
    if (text == "Cancel") return {33, lineHeight};
    return {static_cast<std::int32_t>(text.size()) * charWidth, lineHeight};
  }
  // Fills lines greedily, word by word, and moves only r's right and bottom edges. Runs of blanks
  // count as one 7-pixel space, and an empty text has no lines and height 0. "Hello there" is 35 +
  // 7 + 35 = 77 pixels; wrapped within 50 it becomes two lines, 35 pixels wide.
  std::int32_t MeasureText(const std::string& text, Rect& r, std::uint32_t flags) override {
    measurings.push_back({r, flags});
    const bool wrap = flags & DT_WORDBREAK;
    const std::int32_t limit = r.right - r.left;
    std::int32_t widest = 0, lines = 0;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
      std::istringstream words(paragraph);
      std::string word;
      std::int32_t line = 0;
      ++lines;
      while (words >> word) {
        const std::int32_t w = static_cast<std::int32_t>(word.size()) * charWidth;
        const std::int32_t joined = line == 0 ? w : line + charWidth + w;
        // A line's first word is never broken, so a word wider than the limit stands alone and
        // pushes widest beyond it.
        if (wrap && line > 0 && joined > limit) {
          widest = std::max(widest, line);
          ++lines;
          line = w;
        } else {
          line = joined;
        }
      }
      widest = std::max(widest, line);
    }
    r.right = r.left + widest;
    r.bottom = r.top + lines * lineHeight;
    return lines * lineHeight;
  }
  bool HasIcon(int k) override { return std::find(icons.begin(), icons.end(), k) != icons.end(); }
  double ScreenWidthTwips() override { return screenWidthPx * 15.0; }
  double ScreenHeightTwips() override { return screenHeightPx * 15.0; }
  double TwipsPerPixelX() override { return 15.0; }
  double TwipsPerPixelY() override { return 15.0; }
  TextExtent FrameSize() override { return frame; }
};

}  // namespace drainedf::msgbox
