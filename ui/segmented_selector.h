#pragma once
// A row of two segments of which one is chosen. Picking the other segment chooses it
// and emits choice_changed with its text; picking the chosen one again emits nothing.
#include <QString>
#include <QWidget>

namespace brivant::ui {

class segmented_selector : public QWidget {
  Q_OBJECT

 public:
  segmented_selector(const QString& first, const QString& second, const QString& chosen, QWidget* parent);
  QString choice() const { return choice_; }
  // What a click on `segment` does: chooses it and emits choice_changed, unless it
  // is the chosen one already.
  void choose(const QString& segment);
  // Shows `segment` as the chosen one without emitting anything: the program's
  // own setting, as a case file is opened.
  void show_choice(const QString& segment);

 signals:
  void choice_changed(const QString& choice);

 private:
  QString choice_;
};

}  // namespace brivant::ui
