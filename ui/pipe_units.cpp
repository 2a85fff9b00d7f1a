// The unit switch: converts every value and label the form shows into the other
// unit system, then makes it the active one and runs.
#include <QLabel>
#include <QPlainTextEdit>
#include <array>
#include <exception>

#include "calc/tables.h"
#include "ui/option_menu.h"
#include "ui/pipe.h"
#include "ui/qt_text.h"
#include "ui/unit_conversion.h"
#include "ui/value_field.h"

namespace brivant::ui {

namespace {

struct property_input {
  option_menu* selector;
  value_field* field;
};

enum class selector_lists { replace_now, keep };

// Both pairs of a panel are read and converted before anything of the panel is
// written, so a value that cannot be read leaves the whole panel as it was.
void convert_pairs(const unit_direction& into, const std::array<property_input, 2>& inputs, selector_lists lists) {
  std::array<labelled_value, 2> converted;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    converted[i] = convert_property(into, inputs[i].selector->shown_text().toStdString(),
                                    inputs[i].field->text().toStdString());
  }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (lists == selector_lists::replace_now) inputs[i].selector->replace_list(property_labels(into.unit));
    inputs[i].selector->show_text(qt_text(converted[i].label));
    inputs[i].field->rewrite(qt_text(converted[i].value));
  }
}

void convert_length(const unit_direction& into, QLabel* label, value_field* field) {
  label->setText(qt_text(into.length_label));
  field->rewrite(qt_text(convert_length(into, field->text().toStdString())));
}

}  // namespace

void pipe::unit_change(const QString& unit) {
  change_interface(unit);
  universal_unit = unit;
  calculate();
}

void pipe::change_interface(const QString& unit) {
  // A failure stops the conversion where it is: what was done stays done. The run
  // that follows replaces the failure text at once.
  try {
    const unit_direction& into = conversion_into(unit.toStdString());

    temp_lbl->setText(qt_text(into.temperature_label));
    // A negative Celsius text is refused by the numeric rule and leaves the field empty.
    temp->rewrite(qt_text(convert_temperature(into, temp->text().toStdString())));

    // The roughness comes from the table in the new unit system, not from the
    // shown text, so a roughness typed for "Other" is replaced too.
    roughness_lbl->setText(qt_text(into.roughness_label));
    write_roughness(calc::roughness(into.unit, combo->shown_text().toStdString()));

    convert_pairs(into, {{{combo1, first_entry}, {combo2, second_entry}}}, selector_lists::replace_now);
    convert_length(into, length_lbl, length);

    convert_pairs(into, {{{hazen_combo1, hazen_first_entry}, {hazen_combo2, hazen_second_entry}}},
                  selector_lists::keep);
    convert_length(into, hazen_length_lbl, hazen_length);
    // The Hazen selectors get their new lists last: a failure above leaves them
    // offering the old unit system's labels.
    hazen_combo1->replace_list(property_labels(into.unit));
    hazen_combo2->replace_list(property_labels(into.unit));
  } catch (const std::exception& failure) {
    text_output->setPlainText(QString::fromUtf8(failure.what()));
  }
}

}  // namespace brivant::ui
