// fraFile1: the frame whose caption names the file read.
#pragma once

#include <QGroupBox>
#include <QString>

namespace drainedf {

// The caption shows the path as it stands: an ampersand is no keyboard
// mnemonic. A path wider than the frame is cut in the middle, so that the
// file name stays visible; the tooltip holds the whole path.
class PathFrame : public QGroupBox {
  Q_OBJECT

 public:
  using QGroupBox::QGroupBox;

  // path: in the window's visible form; empty for no caption.
  void SetPath(const QString& path);
  const QString& Path() const { return path_; }

  // The caption as it is drawn at the frame's present width.
  QString ShownCaption() const;

 protected:
  void initStyleOption(QStyleOptionGroupBox* option) const override;

 private:
  QString path_;
};

}  // namespace drainedf
