#include "ui/option_menu.h"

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
  setCurrentIndex(index);
}

void option_menu::replace_list(const QStringList& values) {
  const QString shown = shown_text();
  clear();
  addItems(values);
  show_text(shown);
}

void option_menu::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace brivant::ui
