#include "ui/segmented_selector.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace brivant::ui {

segmented_selector::segmented_selector(const QString& first, const QString& second, const QString& chosen,
                                       QWidget* parent)
    : QWidget(parent), choice_(chosen) {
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
    connect(segment, &QPushButton::clicked, this, [this, text] { pick(text); });
  }
}

void segmented_selector::pick(const QString& segment) {
  if (segment == choice_) return;
  choice_ = segment;
  emit choice_changed(choice_);
}

}  // namespace brivant::ui
