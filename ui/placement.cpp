#include "ui/placement.h"

namespace brivant::ui {

namespace {

QBoxLayout* padded(QWidget* widget, padding margins, Qt::Alignment alignment) {
  auto* box = new QVBoxLayout;
  box->setContentsMargins(margins.left, margins.top, margins.right, margins.bottom);
  box->addWidget(widget, 0, alignment);
  return box;
}

}  // namespace

void place_in_grid(QGridLayout& grid, QWidget* widget, cell where, padding margins, Qt::Alignment alignment) {
  grid.addLayout(padded(widget, margins, alignment), where.row, where.column, 1, where.column_span);
}

void place_in_stack(QBoxLayout& stack, QWidget* widget, padding margins, Qt::Alignment alignment) {
  stack.addLayout(padded(widget, margins, alignment));
}

QGridLayout* tight_grid(QWidget* container) {
  auto* grid = new QGridLayout(container);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  return grid;
}

}  // namespace brivant::ui
