#pragma once
// A chart written to a file, drawn as on the screen: a PNG image, a PDF drawing,
// or an SVG drawing where the toolkit has its SVG module.
#include <QPalette>
#include <QSize>
#include <QString>
#include <vector>

#include "documents/chart_figure.h"

namespace brivant::ui {

// A kind of file the chart exports to: the file name's ending (lower case,
// without the dot) and the export dialog's filter for it.
struct chart_file_kind {
  QString suffix;
  QString filter;
};

// The kinds offered, PNG first: PNG and PDF (Qt Gui's own writers) everywhere,
// SVG where Qt's SVG module is part of the build (not in the Windows build).
const std::vector<chart_file_kind>& chart_file_kinds();

// The kinds' endings as a reader is told them: ".png, .pdf or .svg".
QString chart_file_endings_text();

// Writes `figure` at `size` (pixels; the PNG at twice that resolution, the PDF
// page as many points) in the colours of `palette` to `path`, whose name ends in
// one of the kinds' endings (any case), through a temporary file renamed into
// place, so a failed write leaves an older file whole. Throws std::runtime_error
// with a message for the user, naming the file and why, for another ending or
// when the file cannot be written.
void export_chart(const chart_figure& figure, const QPalette& palette, QSize size, const QString& path);

}  // namespace brivant::ui
