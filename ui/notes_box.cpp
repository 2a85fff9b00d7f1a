#include "ui/notes_box.h"

#include <QFont>

#include "documents/qt_text.h"

namespace brivant::ui {

namespace {

constexpr int FONT_PIXELS = 11;
constexpr int LINES_SHOWN = 6;  // a next size and three notes, each of up to two lines

}  // namespace

notes_box::notes_box(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The panel shows through, in either appearance: the viewport paints no base of
  // its own. Not by a style sheet: a widget with one keeps the palette it was
  // polished with, so after a switch of appearance its text stayed the old one's
  // colour (black on the dark panel).
  viewport()->setAutoFillBackground(false);
  QFont small = font();
  small.setPixelSize(FONT_PIXELS);
  setFont(small);
  const int margins = static_cast<int>(2 * document()->documentMargin()) + contentsMargins().top() +
                      contentsMargins().bottom();
  setFixedHeight(fontMetrics().lineSpacing() * LINES_SHOWN + margins);
}

void notes_box::show_lines(const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines) {
    if (!text.isEmpty()) text += '\n';
    text += qt_text(line);
  }
  setPlainText(text);
}

}  // namespace brivant::ui
