#include "ui/method_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "calc/tables.h"
#include "ui/field_factory.h"
#include "ui/handler_guard.h"
#include "ui/notes_box.h"
#include "ui/option_menu.h"
#include "documents/qt_text.h"
#include "documents/report_face.h"
#include "ui/value_field.h"
#include "ui/widget_making.h"

namespace brivant::ui {

namespace {

const QString PANEL_TITLE_FAMILY = "Cairo";
constexpr int PANEL_TITLE_SIZE = 20;
const QString STARTING_LENGTH_LABEL = "Length (m) : ";

// The line under the material row: which two properties to choose, and what
// "Diameter" means.
QFrame* hint_line(QWidget* panel, const QString& name) {
  auto* line = named(frame(panel, false), name);
  auto* grid = tight_grid(line);
  grid->setColumnStretch(2, 1);
  const padding left_gap{10, 0, 0, 0};
  place_in_grid(*grid, new QLabel("Please select two different properties.", line), {0, 0}, left_gap, WEST);
  place_in_grid(*grid, label("(Diameter refers to \"internal Diameter\")", line, font_of("Times New Roman", 11)),
                {0, 1}, left_gap, WEST);
  return line;
}

QPlainTextEdit* result_box(QWidget* parent, const QString& name) {
  auto* box = named(new QPlainTextEdit(parent), name);
  QFont font = report_face();
  font.setPixelSize(12);
  box->setFont(font);
  box->setMinimumSize(300, 200);
  // Tab moves on through the form; a report has no use for a tab character.
  box->setTabChangesFocus(true);
  return box;
}

}  // namespace

method_panel::method_panel(QWidget* main, const layout& where, const std::function<void(QWidget* panel)>& rows_above,
                           const field_factory& fields, std::function<void()> calculate) {
  frame = named(ui::frame(main, true), where.frame_name);
  place_in_grid(*static_cast<QGridLayout*>(main->layout()), frame, {0, where.column}, padding::xy(10, 10), EAST_WEST);
  grid = tight_grid(frame);
  place_in_grid(*grid, label(where.title, frame, font_of(PANEL_TITLE_FAMILY, PANEL_TITLE_SIZE, true)), {0, 0, 4},
                where.title_margins, CENTRED);
  rows_above(frame);
  place_in_grid(*grid, hint_line(frame, where.hint_name), {where.hint_row, 0, 4}, {}, EAST_WEST);

  const QString& prefix = where.prefix;
  const QStringList labels = property_labels(calc::METRIC);
  combo1 = named(fields.create_combo(frame, "Select Property (1) : ", 5, 0, labels, labels[0]), prefix + "combo1");
  first_entry = named(fields.create_solo_input(frame, 5, 2, "50"), prefix + "first_entry");
  combo2 = named(fields.create_combo(frame, "Select Property (2) : ", 6, 0, labels, labels[1]), prefix + "combo2");
  second_entry = named(fields.create_solo_input(frame, 6, 2, "1"), prefix + "second_entry");

  length_lbl = named(new QLabel(STARTING_LENGTH_LABEL, frame), prefix + "length_lbl");
  place_in_grid(*grid, length_lbl, {7, 0}, {10, 10, 0, 10}, WEST);
  length = named(fields.create_solo_input(frame, 7, 2, "1"), prefix + "length");

  auto* calc_button = named(new QPushButton("Calculate", frame), prefix + "calc");
  calc_button->setFixedWidth(80);
  QObject::connect(calc_button, &QPushButton::clicked, frame, guarded("calculate", std::move(calculate)));
  place_in_grid(*grid, calc_button, {8, 1}, padding::xy(10, 10), where.button_alignment);

  auto* result_frame = named(ui::frame(frame, false), where.result_frame_name);
  place_in_grid(*grid, result_frame, {9, 0, 3}, padding::xy(10, 2), EAST_WEST);
  auto* result_fill = new QVBoxLayout(result_frame);
  result_fill->setContentsMargins(10, 10, 10, 10);
  text_output = result_box(result_frame, prefix + "text_output");
  result_fill->addWidget(text_output);
  // Beneath the box, as wide as it: the next standard size and the notes.
  notes = named(new notes_box(frame), prefix + "notes");
  place_in_grid(*grid, notes, {10, 0, 3}, {20, 0, 20, 6}, EAST_WEST);

  // Columns and rows keep their natural sizes; extra space stays right and below.
  grid->setColumnStretch(4, 1);
  grid->setRowStretch(11, 1);
}

void method_panel::clear() {
  text_output->clear();
  notes->clear();
}

void method_panel::present(const std::string& text, const std::vector<std::string>& notes_lines) {
  text_output->setPlainText(qt_text(text));
  notes->show_lines(notes_lines);
}

}  // namespace brivant::ui
