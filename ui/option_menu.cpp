#include "ui/option_menu.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

namespace brivant::ui {

option_menu::option_menu(const QStringList& values, QWidget* parent) : QComboBox(parent) {
  addItems(values);
  setFixedWidth(140);
}

QString option_menu::shown_text() const { return currentIndex() >= 0 ? currentText() : placeholderText(); }

void option_menu::show_text(const QString& text) {
  const int index = findText(text, Qt::MatchExactly);
  // A text outside the list is shown as the placeholder of "no entry chosen".
  setPlaceholderText(index >= 0 ? QString() : text);
  setToolTip(index >= 0 ? QString() : text);
  setCurrentIndex(index);
}

void option_menu::replace_list(const QStringList& values) {
  const QString shown = shown_text();
  clear();
  addItems(values);
  show_text(shown);
}

void option_menu::wheelEvent(QWheelEvent* event) { event->ignore(); }

// As QComboBox paints itself, less the placeholder's colour: QComboBox draws a
// text outside its list as a hint, greyed as if nothing were chosen, where here
// it is the choice (an engineer took it for a disabled menu).
void option_menu::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  if (currentIndex() < 0) option.currentText = placeholderText();
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace brivant::ui
