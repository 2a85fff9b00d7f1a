#include "ui/chart_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QIODevice>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStringList>
#include <stdexcept>
#ifdef BRIVANT_CHART_SVG
#include <QSvgGenerator>
#endif

namespace brivant::ui {

namespace {

std::runtime_error unwritable(const QString& path, const QString& why = {}) {
  return std::runtime_error("The chart could not be written to \"" + path.toStdString() + "\"" +
                            (why.isEmpty() ? std::string() : " (" + why.toStdString() + ")") +
                            ". Choose a folder where you may write files.");
}

// Each writer draws into `file`, a temporary file beside the target that
// export_chart renames into place once the drawing is whole.
void write_png(const chart_figure& figure, const QPalette& palette, QSize size, QIODevice& file, const QString& path) {
  // Twice the pixels of the screen, so the picture stays sharp in a printed report.
  constexpr int ratio = 2;
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  QPainter painter(&image);
  paint_chart(painter, QRectF(QPointF(0, 0), size), figure, palette);
  painter.end();
  // Encoded in memory, then written: where the file refuses bytes part-way (a
  // full disk), Qt's PNG writer leaves libpng by its error jump and never frees
  // its copy of the picture, and the failure is then the file's, said as such.
  QByteArray png;
  QBuffer encoded(&png);
  if (!encoded.open(QIODevice::WriteOnly) || !image.save(&encoded, "PNG")) {
    throw unwritable(path, "the picture could not be encoded as PNG");
  }
  if (file.write(png) != png.size()) throw unwritable(path, file.errorString());
}

// One page the size of the chart, one point per pixel, without margins: the
// drawing keeps its proportions and its lines and texts stay vectors.
void write_pdf(const chart_figure& figure, const QPalette& palette, QSize size, QIODevice& file, const QString& path) {
  QPdfWriter writer(&file);
  writer.setTitle(figure.title);
  writer.setCreator("Brivant");
  writer.setResolution(72);
  writer.setPageLayout(QPageLayout(QPageSize(QSizeF(size), QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&writer)) throw unwritable(path, file.errorString());
  paint_chart(painter, QRectF(QPointF(0, 0), size), figure, palette);
  if (!painter.end()) throw unwritable(path, file.errorString());
}

#ifdef BRIVANT_CHART_SVG
void write_svg(const chart_figure& figure, const QPalette& palette, QSize size, QIODevice& file, const QString& path) {
  QSvgGenerator generator;
  generator.setOutputDevice(&file);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setTitle(figure.title);
  QPainter painter;
  if (!painter.begin(&generator)) throw unwritable(path, file.errorString());
  paint_chart(painter, QRectF(QPointF(0, 0), size), figure, palette);
  painter.end();
}
#endif

using writer = void (*)(const chart_figure&, const QPalette&, QSize, QIODevice&, const QString&);

struct exporter {
  chart_file_kind kind;
  writer write;
};

const std::vector<exporter>& exporters() {
  static const std::vector<exporter> all{
      {{"png", "PNG image (*.png)"}, &write_png},
      {{"pdf", "PDF drawing (*.pdf)"}, &write_pdf},
#ifdef BRIVANT_CHART_SVG
      {{"svg", "SVG drawing (*.svg)"}, &write_svg},
#endif
  };
  return all;
}

}  // namespace

const std::vector<chart_file_kind>& chart_file_kinds() {
  static const std::vector<chart_file_kind> kinds = [] {
    std::vector<chart_file_kind> list;
    for (const auto& e : exporters()) list.push_back(e.kind);
    return list;
  }();
  return kinds;
}

QString chart_file_endings_text() {
  QStringList endings;
  for (const auto& kind : chart_file_kinds()) endings << "." + kind.suffix;
  const QString last = endings.takeLast();
  return endings.isEmpty() ? last : endings.join(", ") + " or " + last;
}

void export_chart(const chart_figure& figure, const QPalette& palette, QSize size, const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const auto& e : exporters()) {
    if (suffix != e.kind.suffix) continue;
    // Written beside the target and renamed over it whole: a failed write (a full
    // disk, a folder that takes no files) leaves an older file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw unwritable(path, file.errorString());
    e.write(figure, palette, size, file, path);
    // Checked on its own: Qt 6.4's commit() renames a file whose buffered bytes
    // the system refused (a full disk) into place, cut short.
    if (!file.flush() || !file.commit()) throw unwritable(path, file.errorString());
    return;
  }
  throw std::runtime_error("Choose a file name that ends in " + chart_file_endings_text().toStdString() + ": \"" +
                           path.toStdString() + "\".");
}

}  // namespace brivant::ui
