#include "ui/segmented_selector.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace brivant::ui {

segmented_selector::segmented_selector(const QString& first, const QString& second, const QString& chosen,
                                       QWidget* parent)
    : QWidget(parent), choice_(chosen) {
  // Fixed colours that read on both appearances: the chosen segment blue, the other
  // grey. The palette's own pressed shade is too faint to tell the choice when dark.
  setStyleSheet(
      "QPushButton { background-color: #8a9096; color: white; border: none; padding: 4px 14px; }"
      "QPushButton:hover { background-color: #6f757a; }"
      "QPushButton:checked { background-color: #1f6aa5; }");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // An exclusive group keeps a clicked chosen segment checked instead of unchecking it.
  auto* segments = new QButtonGroup(this);
  for (const QString& text : {first, second}) {
    auto* segment = new QPushButton(text, this);
    segment->setObjectName(text);
    segment->setCheckable(true);
    segment->setChecked(text == chosen);
    segment->setMinimumWidth(70);
    segments->addButton(segment);
    row->addWidget(segment);
    connect(segment, &QPushButton::clicked, this, [this, text] { choose(text); });
  }
}

void segmented_selector::choose(const QString& segment) {
  if (segment == choice_) return;
  show_choice(segment);
  emit choice_changed(choice_);
}

void segmented_selector::show_choice(const QString& segment) {
  choice_ = segment;
  if (auto* button = findChild<QPushButton*>(segment)) button->setChecked(true);
}

}  // namespace brivant::ui
