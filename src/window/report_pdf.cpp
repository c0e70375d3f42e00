#include "window/report_pdf.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextObjectInterface>
#include <QTextTable>
#include <vector>

#include "window/chart_object.h"

namespace drainedf {
namespace {

constexpr int kChartObject = QTextFormat::UserObject + 1;
constexpr const char* kChartSource = "drainedf-chart:";

// The page in the layout's units (CSS pixels, 96 to the inch) and its margin.
constexpr qreal kPixelsPerMm = 96.0 / 25.4;
const QSizeF kA4(210.0 * kPixelsPerMm, 297.0 * kPixelsPerMm);
constexpr qreal kMargin = 15.0 * kPixelsPerMm;

// The HTML with each <svg> element set aside and an image in its place,
// named by its number.
QString WithChartsSetAside(const std::string& html, std::vector<QByteArray>& charts) {
  std::string out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t start = html.find("<svg", from);
    const std::size_t end = start == std::string::npos ? start : html.find("</svg>", start);
    if (end == std::string::npos) break;
    const std::size_t stop = end + 6;
    out.append(html, from, start - from);
    charts.emplace_back(html.data() + start, static_cast<qsizetype>(stop - start));
    const QSize size = QSvgRenderer(charts.back()).defaultSize();
    out += "<div><img src=\"" + std::string(kChartSource) + std::to_string(charts.size() - 1)
           + "\" width=\"" + std::to_string(size.width()) + "\" height=\""
           + std::to_string(size.height()) + "\"></div>";
    from = stop;
  }
  out.append(html, from);
  return QString::fromStdString(out);
}

// The page breaks of the print styles, where Qt's rich text takes them: on
// the heading of each record and of the method, but for a record that
// follows the document's head at once.
std::string WithPageBreaks(std::string html) {
  for (const char* section : {"<section class=\"record\"", "<section class=\"method\""}) {
    for (std::size_t at = html.find(section); at != std::string::npos;
         at = html.find(section, at + 1)) {
      const std::size_t before = html.find_last_not_of(" \n", at == 0 ? 0 : at - 1);
      const std::string head = "</header>";
      if (before != std::string::npos && before + 1 >= head.size()
          && html.compare(before + 1 - head.size(), head.size(), head) == 0)
        continue;
      const std::size_t heading = html.find("<h2", at);
      if (heading != std::string::npos)
        html.insert(heading + 3, " style=\"page-break-before: always\"");
    }
  }
  return html;
}

// Room in every cell of the tables, as the print styles give it.
void PadCells(QTextFrame& frame) {
  for (QTextFrame* child : frame.childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(child)) {
      for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
          QTextTableCell cell = table->cellAt(row, column);
          QTextTableCellFormat format = cell.format().toTableCellFormat();
          format.setLeftPadding(4);
          format.setRightPadding(4);
          cell.setFormat(format);
        }
      }
    }
    PadCells(*child);
  }
}

// Each image of a chart becomes the chart's object.
void PutChartsBack(QTextDocument& doc, const std::vector<QByteArray>& charts) {
  struct Place {
    int position;
    std::size_t chart;
  };
  std::vector<Place> places;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      const QString name = fragment.charFormat().toImageFormat().name();
      if (!name.startsWith(kChartSource)) continue;
      const auto chart = name.mid(static_cast<qsizetype>(qstrlen(kChartSource))).toULongLong();
      if (chart < charts.size()) places.push_back({fragment.position(), chart});
    }
  }
  // From the end, so that the positions before stay as they are.
  std::reverse(places.begin(), places.end());
  for (const Place& place : places) {
    QTextCursor cursor(&doc);
    cursor.setPosition(place.position);
    cursor.setPosition(place.position + 1, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setObjectType(kChartObject);
    format.setProperty(kChartSvg, charts[place.chart]);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
    // A chart's line is as high as the chart: no line spacing of the text.
    QTextBlockFormat single;
    single.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
    cursor.mergeBlockFormat(single);
  }
}

}  // namespace

QSizeF ChartObject::intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) {
  QSvgRenderer svg(format.property(kChartSvg).toByteArray());
  QSizeF size = svg.defaultSize();
  const qreal room = doc->pageSize().width() - 2 * doc->documentMargin();
  if (size.width() > room && size.width() > 0) size *= room / size.width();
  return size;
}

void ChartObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                             const QTextFormat& format) {
  QSvgRenderer svg(format.property(kChartSvg).toByteArray());
  svg.render(painter, rect);
}

std::optional<QString> WriteReportPdf(const std::string& html, QIODevice& device) {
  std::vector<QByteArray> charts;
  QTextDocument doc;
  ChartObject chartObject;
  doc.documentLayout()->registerHandler(kChartObject, &chartObject);
  doc.setPageSize(kA4);
  doc.setDocumentMargin(kMargin);
  doc.setHtml(WithChartsSetAside(WithPageBreaks(html), charts));
  PutChartsBack(doc, charts);
  PadCells(*doc.rootFrame());
  QPdfWriter pdf(&device);
  pdf.setCreator("DrainEDF");
  pdf.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&pdf)) return QString("The PDF could not be started");
  // The layout's pixels to the device's: the whole page either way.
  painter.scale(pdf.width() / kA4.width(), pdf.height() / kA4.height());
  const int pages = doc.pageCount();
  for (int page = 0; page < pages; ++page) {
    if (page > 0 && !pdf.newPage()) return QString("A page of the PDF could not be added");
    painter.save();
    const QRectF shown(0, page * kA4.height(), kA4.width(), kA4.height());
    painter.translate(0, -shown.top());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = shown;
    painter.setClipRect(shown);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
  }
  if (!painter.end()) return QString("The PDF could not be finished");
  return std::nullopt;
}

}  // namespace drainedf
