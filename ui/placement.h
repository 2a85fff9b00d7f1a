#pragma once
// Placing a widget with empty space around it inside its cell or slot, as the form's
// layout is described: margins x (left and right) and y (top and bottom), and an
// alignment in the cell (west, east–west or centred). Qt layouts have no per-widget
// margins, so each widget sits in a small box layout that carries them.
#include <QBoxLayout>
#include <QGridLayout>
#include <QWidget>

namespace brivant::ui {

struct padding {
  int left = 0, top = 0, right = 0, bottom = 0;
  // Margins x on both sides and y on both sides.
  static constexpr padding xy(int x, int y) { return {x, y, x, y}; }
};

// Alignments in a cell. East–west stretches the widget over the cell's width.
inline constexpr Qt::Alignment WEST = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr Qt::Alignment CENTRED = Qt::AlignCenter;
inline constexpr Qt::Alignment EAST_WEST = {};

struct cell {
  int row;
  int column;
  int column_span = 1;
};

void place_in_grid(QGridLayout& grid, QWidget* widget, cell where, padding margins, Qt::Alignment alignment);
// Appends `widget` to a stacking layout (a row or a column of its container).
void place_in_stack(QBoxLayout& stack, QWidget* widget, padding margins, Qt::Alignment alignment);

// A layout whose cells touch: all spacing comes from the widgets' own margins.
QGridLayout* tight_grid(QWidget* container);

}  // namespace brivant::ui
