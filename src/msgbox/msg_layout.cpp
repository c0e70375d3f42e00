/*
 * Works out the text, icon, buttons and window of one message box from a request and the metrics.
 * ComputeMsgLayout has Loading run its steps over one MsgLayout, where each step builds on the
 * sizes that the steps before it left. When the resulting box is larger than the screen, the
 * prompt is shortened and the steps run again from the start. ButtonsFor and MakeFont are plain
 * conversions that need no metrics.
 */
#include "msgbox/msg_layout.h"

#include <algorithm>
#include <cmath>

namespace drainedf::msgbox {
namespace {

// A computed place or size stored as a whole number: halves to even.
std::int32_t Whole(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

// This left edge also stands for "no icon": PlaceButtonsBelowText compares TextRect.left with it.
constexpr std::int32_t kTextLeft = 12;
constexpr std::int32_t kTextLeftBesideIcon = 56;
constexpr std::int32_t kTextTop = 16;
constexpr std::int32_t kMargin = 12;
constexpr std::int32_t kGapBelowText = 16;
constexpr std::int32_t kButtonTopBesideIcon = 60;
// Text of 27 pixels would put the buttons at 16 + 27 + 16 = 59, above the fixed 60; from 28 on the
// sum is 60 or more and the text decides.
constexpr std::int32_t kTallestTextBesideIcon = 27;
constexpr std::int32_t kButtonGap = 8;
constexpr std::int32_t kRowMargins = 24;
constexpr double kWidthLimit = 0.667;

// The width limit W of the text: two thirds of the screen width in pixels,
// as 0.667.
std::int32_t WidthLimit(MsgMetrics& metrics) {
  // A screen 1920 pixels wide gives 1920 * 0.667 = 1280.64, so 1281.
  return Whole(metrics.ScreenWidthTwips() / metrics.TwipsPerPixelX() * kWidthLimit);
}

// One showing's layout, step by step, over the box's window as the metrics
// describe it.
class Loading {
 public:
  // Starts from the design client area plus the frame, so the client size derived from it is the
  // design's until a step changes it. At 15 twips a pixel that is 231 by 140 pixels, with a button
  // of 73 by 24. The request is held by reference and must outlive this object.
  Loading(const MsgRequest& request, MsgMetrics& metrics) : request_(request), metrics_(metrics) {
    tppx_ = metrics.TwipsPerPixelX();
    tppy_ = metrics.TwipsPerPixelY();
    frame_ = metrics.FrameSize();
    L_.outerWidthTwips = kDesignClientWidthTwips + frame_.width * tppx_;
    L_.outerHeightTwips = kDesignClientHeightTwips + frame_.height * tppy_;
    L_.buttonWidth = Whole(kDesignButtonWidthTwips / tppx_);
    L_.buttonHeight = Whole(kDesignButtonHeightTwips / tppy_);
    L_.TextRect.left = kTextLeft;
  }

  // The font comes first because later steps measure with it, and the icon next because it moves
  // the text's left edge. MakeButtons may widen the box, so DrawMsg measures the text again after
  // it, and PlaceBox needs the final outer size.
  MsgLayout Run() {
    L_.text = request_.Prompt;
    ApplyFont();
    PaintIcon();
    MeasureMsg();
    MakeButtons();
    DrawMsg();
    PlaceBox();
    L_.clientWidth = ClientWidth();
    L_.clientHeight = ClientHeight();
    return L_;
  }

 private:
  // The client size is not stored but derived from the outer size, so a step resizes the box by
  // changing the outer twips alone. It stays a fraction here; rounding at each step would add up.
  double ClientWidthExact() const { return L_.outerWidthTwips / tppx_ - frame_.width; }
  double ClientHeightExact() const { return L_.outerHeightTwips / tppy_ - frame_.height; }
  std::int32_t ClientWidth() const { return Whole(ClientWidthExact()); }
  std::int32_t ClientHeight() const { return Whole(ClientHeightExact()); }

  void ApplyFont() {
    const std::optional<LogFont> lf = metrics_.MessageFont();
    if (!lf) return;  // the design font and button size stay
    L_.font = MakeFont(*lf, metrics_.LogPixelsY());
    metrics_.SetFont(*L_.font);
    const TextExtent cancel = metrics_.Extent("Cancel");
    // "Cancel" sets the size for the whole row, whatever its captions: an extent of 40 by 16 gives
    // buttons of 80 by 26.
    L_.buttonWidth = 2 * cancel.width;
    L_.buttonHeight = cancel.height + 10;
  }

  void PaintIcon() {
    // The icon code sits in bits 4 to 7, so 48 gives 3. An icon that does not exist leaves code 0
    // and the text at 12, as if none had been asked for.
    const int k = (request_.Buttons & kIconMask) / 16;
    if (k == 0) return;
    if (metrics_.HasIcon(k)) {
      L_.iconCode = k;
      L_.TextRect.left = kTextLeftBesideIcon;
    }
  }

  // The buttons stand 16 pixels below the text, beside an icon never higher
  // than 60.
  void PlaceButtonsBelowText(std::int32_t h) {
    if (h >= kTallestTextBesideIcon + 1 || L_.TextRect.left <= kTextLeft) {
      L_.buttonTop = L_.TextRect.bottom + kGapBelowText;
    } else {
      L_.buttonTop = kButtonTopBesideIcon;
    }
  }

  void FitHeightToButtons() {
    // Outer less client height is the frame, so the result is frame, button top, button height and
    // margin, whatever the height was before. That lets MeasureMsg and DrawMsg both call this.
    // Buttons at 60, 26 high, give a client height of 60 + 26 + 12 = 98.
    L_.outerHeightTwips = (L_.outerHeightTwips / tppy_ - ClientHeightExact() + L_.buttonHeight
                           + L_.buttonTop + kMargin)
                          * tppy_;
  }

  void MeasureMsg() {
    Rect& r = L_.TextRect;
    r.top = kTextTop;
    r.right = 200;
    r.bottom = 26;
    // Without DT_WORDBREAK lines end only at the prompt's own breaks, so r.right comes back as the
    // natural right edge. Wrapping is tried only if that passes the limit.
    std::int32_t h = metrics_.MeasureText(request_.Prompt, r, DT_CALCRECT | DT_NOPREFIX);
    const std::int32_t W = WidthLimit(metrics_);
    if (r.right > W) {
      r.right = W - r.left;
      h = metrics_.MeasureText(request_.Prompt, r, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    }
    if (h <= 0) return;  // the buttons and the window keep their places
    PlaceButtonsBelowText(h);
    L_.outerWidthTwips =
        (L_.outerWidthTwips / tppx_ - ClientWidthExact() + r.right + kMargin) * tppx_;
    FitHeightToButtons();
  }

  void MakeButtons() {
    L_.buttons = ButtonsFor(request_.Buttons);
    const auto n = static_cast<std::int32_t>(L_.buttons.captions.size());
    const std::int32_t c = Whole(L_.buttonWidth + kButtonGap);
    // The last button has no gap after it. Three buttons of 80 stand 88 apart and make a row of 88
    // * 3 - 8 = 256, which needs a client width of at least 280.
    const std::int32_t R = c * n - kButtonGap;
    if (ClientWidthExact() < R + kRowMargins) {
      L_.outerWidthTwips =
          (L_.outerWidthTwips / tppx_ - ClientWidthExact() + R + kRowMargins) * tppx_;
    }
    // Centres the row: with a client width of 300 and a row of 256 the buttons start at 22, 110
    // and 198.
    const std::int32_t first = Whole((ClientWidthExact() - R) / 2.0);
    L_.buttonLefts.clear();
    for (std::int32_t i = 0; i < n; ++i) L_.buttonLefts.push_back(first + c * i);
  }

  void DrawMsg() {
    Rect& r = L_.TextRect;
    // The text gets the final client width less the margin. If the buttons widened the box, it may
    // now wrap into fewer lines, so height and button place are worked out anew.
    r.right = Whole(ClientWidthExact() - kMargin);
    r.bottom = r.top + 10;
    std::uint32_t F = DT_LEFT;
    // Later tests win: kRightAlign in Buttons overrides TextAlignment, and an alignment other than
    // 1 or 2 stays left.
    if (request_.TextAlignment == 1) F = DT_RIGHT;
    if (request_.TextAlignment == 2) F = DT_CENTER;
    if (request_.Buttons & kRightAlign) F = DT_RIGHT;
    if (request_.Buttons & kRightToLeft) {
      F |= DT_RTLREADING;
      L_.rightToLeft = true;
    }
    F |= DT_WORDBREAK | DT_NOPREFIX;
    const std::int32_t h = metrics_.MeasureText(request_.Prompt, r, F | DT_CALCRECT);
    PlaceButtonsBelowText(h);
    FitHeightToButtons();
    L_.drawFlags = F;
  }

  static double Edge(std::int32_t requested, double ownerStart, double ownerSize, bool hasOwner,
                     double screenSize, double boxSize) {
    // An owner at 3000 and 6000 wide with a box of 4000 gives (6000 - 4000) / 2 + 3000 = 4000.
    // Without an owner kCentreOnOwner falls through to the screen, and other values are taken as
    // twips.
    if (requested == kCentreOnOwner && hasOwner) return (ownerSize - boxSize) / 2 + ownerStart;
    if (requested == kCentreOnOwner || requested == kCentreOnScreen)
      return (screenSize - boxSize) / 2;
    return requested;
  }

  static std::int32_t KeepOnScreen(std::int32_t edge, double boxSize, double screenSize) {
    // Tested first, so that a box larger than the screen, whose centred edge is negative, starts
    // at 0 and shows its beginning.
    if (edge < 0) return 0;
    if (edge + boxSize > screenSize) return Whole(screenSize - boxSize);
    return edge;
  }

  void PlaceBox() {
    const bool owned = request_.owner.has_value();
    const OwnerPlace o = request_.owner.value_or(OwnerPlace{});
    const double sw = metrics_.ScreenWidthTwips();
    const double sh = metrics_.ScreenHeightTwips();
    const std::int32_t left =
        Whole(Edge(request_.X, o.left, o.width, owned, sw, L_.outerWidthTwips));
    const std::int32_t top =
        Whole(Edge(request_.Y, o.top, o.height, owned, sh, L_.outerHeightTwips));
    L_.leftTwips = KeepOnScreen(left, L_.outerWidthTwips, sw);
    L_.topTwips = KeepOnScreen(top, L_.outerHeightTwips, sh);
  }

  const MsgRequest& request_;
  MsgMetrics& metrics_;
  MsgLayout L_;
  double tppx_ = 15, tppy_ = 15;
  TextExtent frame_;
};

// "\u2026", the ellipsis, in UTF-8.
constexpr const char* kEllipsis = "\xE2\x80\xA6";

// Where each character of a UTF-8 text starts, and its end.
std::vector<std::size_t> CharacterStarts(const std::string& s) {
  std::vector<std::size_t> starts;
  // Bytes of the form 10xxxxxx continue a character and are skipped. The end is added as well, so
  // n characters give n + 1 entries and the last can be used as a cutting place.
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(s.size());
  return starts;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text with each word (a run without blanks or line breaks) shortened
// in the middle to width.
std::string ElideLongWords(const std::string& text, std::int32_t width, MsgMetrics& metrics) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = at;
    // A run is all blanks or all word. Blanks and line breaks are copied as they are, so the text
    // keeps its lines.
    const bool space = IsSpace(text[at]);
    while (end < text.size() && IsSpace(text[end]) == space) ++end;
    const std::string run = text.substr(at, end - at);
    out += space ? run : ElidedInTheMiddle(run, width, metrics);
    at = end;
  }
  return out;
}

bool FitsInWidth(const MsgLayout& l, MsgMetrics& metrics) {
  return l.outerWidthTwips <= metrics.ScreenWidthTwips();
}
bool FitsInHeight(const MsgLayout& l, MsgMetrics& metrics) {
  return l.outerHeightTwips <= metrics.ScreenHeightTwips();
}

MsgLayout LayoutOf(const MsgRequest& request, const std::string& text, MsgMetrics& metrics) {
  // Loading keeps a reference to its request, so this copy has to live until Run returns.
  MsgRequest r = request;
  r.Prompt = text;
  return Loading(r, metrics).Run();
}

}  // namespace

std::string ElidedInTheMiddle(const std::string& word, std::int32_t width, MsgMetrics& metrics) {
  if (metrics.Extent(word).width <= width) return word;
  const std::vector<std::size_t> starts = CharacterStarts(word);
  const std::size_t n = starts.size() - 1;
  const auto keeping = [&](std::size_t kept) {
    // The head gets the odd character: 5 kept means 3 in front of the ellipsis and 2 behind it.
    const std::size_t tail = kept / 2;
    return word.substr(0, starts[kept - tail]) + kEllipsis + word.substr(starts[n - tail]);
  };
  // The most characters kept that fit: at least none.
  std::size_t fits = 0, fitsNot = n;
  // Halves the range between a count taken to fit and one that does not; for 10 characters it
  // tries 5, then 7 or 2. Zero is never measured, so the bare ellipsis comes back even where it is
  // too wide.
  while (fitsNot - fits > 1) {
    const std::size_t kept = fits + (fitsNot - fits) / 2;
    if (metrics.Extent(keeping(kept)).width <= width) {
      fits = kept;
    } else {
      fitsNot = kept;
    }
  }
  return keeping(fits);
}

ButtonSet ButtonsFor(std::int32_t Buttons) {
  // Captions and values run in parallel. The sets without a cancel button, 2 and 4, give Esc
  // nothing to click and also remove Close. With "OK" alone Esc clicks that button, and codes 6 to
  // 15 get a single "Cancel".
  switch (Buttons & kButtonSetMask) {
    case 0: return {{"OK"}, {1}, 0, false};
    case 1: return {{"OK", "Cancel"}, {1, 2}, 1, false};
    case 2: return {{"Abort", "Retry", "Ignore"}, {3, 4, 5}, std::nullopt, true};
    case 3: return {{"Yes", "No", "Cancel"}, {6, 7, 2}, 2, false};
    case 4: return {{"Yes", "No"}, {6, 7}, std::nullopt, true};
    case 5: return {{"Retry", "Cancel"}, {4, 2}, 1, false};
    default: return {{"Cancel"}, {2}, 0, false};
  }
}

FontSpec MakeFont(const LogFont& lf, std::int32_t dpi) {
  FontSpec f;
  const std::string& face = lf.lfFaceName;
  // Without a NUL find gives npos, and the minimum is then 32.
  f.faceName = face.substr(0, std::min(face.find('\0'), std::size_t{32}));
  // The product is made in 64 bits because a large height times 72 could overflow 32. A height of
  // -12 at 96 dpi gives 12 * 72 / 96 = 9 points.
  const std::int64_t product = std::int64_t{lf.lfHeight} * 72;
  f.pointSize = -(static_cast<double>(product) / static_cast<double>(dpi));
  f.bold = lf.lfWeight > 400;
  f.italic = lf.lfItalic != 0;
  f.strikeOut = lf.lfStrikeOut != 0;
  return f;
}

MsgLayout ComputeMsgLayout(const MsgRequest& request, MsgMetrics& metrics) {
  MsgLayout layout = Loading(request, metrics).Run();
  if (FitsInWidth(layout, metrics) && FitsInHeight(layout, metrics)) return layout;
  std::string text = request.Prompt;
  if (!FitsInWidth(layout, metrics)) {
    // Ordinary text wraps, so a long word is what can still push the text past the limit; just
    // those words are shortened. The box may now fit in height too, which is tested next.
    text = ElideLongWords(text, WidthLimit(metrics) - layout.TextRect.left, metrics);
    layout = LayoutOf(request, text, metrics);
  }
  if (FitsInHeight(layout, metrics)) return layout;
  // The longest start of the text that fits, with an ellipsis after it.
  const std::vector<std::size_t> starts = CharacterStarts(text);
  const auto cut = [&](std::size_t kept) { return text.substr(0, starts[kept]) + kEllipsis; };
  std::size_t fits = 0, fitsNot = starts.size() - 1;
  // Each try is a full layout, since the height depends on wrapping and buttons; 1000 characters
  // take about ten. If even the ellipsis alone is too tall, that layout is returned all the same.
  while (fitsNot - fits > 1) {
    const std::size_t kept = fits + (fitsNot - fits) / 2;
    if (FitsInHeight(LayoutOf(request, cut(kept), metrics), metrics)) {
      fits = kept;
    } else {
      fitsNot = kept;
    }
  }
  return LayoutOf(request, cut(fits), metrics);
}

}  // namespace drainedf::msgbox
