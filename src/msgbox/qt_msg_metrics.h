// The message box's metrics from Qt: the message font, font metrics for
// extents and wrapping, the style's standard icons, the screen.
#pragma once

#include <QFont>
#include <QWidget>

#include "msgbox/msg_layout.h"

namespace drainedf {

class QtMsgMetrics : public msgbox::MsgMetrics {
 public:
  explicit QtMsgMetrics(QWidget* box);

  std::optional<msgbox::LogFont> MessageFont() override;
  std::int32_t LogPixelsY() override;
  void SetFont(const msgbox::FontSpec& wanted) override;
  msgbox::TextExtent Extent(const std::string& text) override;
  std::int32_t MeasureText(const std::string& text, msgbox::Rect& r, std::uint32_t flags) override;
  bool HasIcon(int k) override;
  double ScreenWidthTwips() override;
  double ScreenHeightTwips() override;
  double TwipsPerPixelX() override;
  double TwipsPerPixelY() override;
  msgbox::TextExtent FrameSize() override;

  // The Qt text flags of a measuring or drawing.
  static int QtFlags(std::uint32_t flags);
  // The standard icon of code k, or a null icon.
  static QIcon IconFor(int k, QWidget* widget);

 private:
  QWidget* box_;
};

}  // namespace drainedf
