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

 signals:
  void choice_changed(const QString& choice);

 private:
  void pick(const QString& segment);
  QString choice_;
};

}  // namespace brivant::ui
