#include "ui/unit_switch.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <array>

#include "calc/calc_error.h"
#include "calc/tables.h"
#include "ui/method_panel.h"
#include "ui/option_menu.h"
#include "documents/qt_text.h"
#include "ui/unit_conversion.h"
#include "ui/value_field.h"

namespace brivant::ui {

namespace {

constexpr std::string_view DARCY_PANEL = "Darcy\u2013Weisbach panel";
constexpr std::string_view HAZEN_PANEL = "Hazen-Williams panel";

// The notes of values that the switch had to leave empty, one a line.
class conversion_notes {
 public:
  void rewrite(value_field* field, const converted_text& converted) {
    field->rewrite(qt_text(converted.text));
    if (converted.note.empty()) return;
    if (!text_.empty()) text_ += '\n';
    text_ += converted.note;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Both pairs of a panel are read before anything of the panel is written, as one
// selector may show what the other's pair is converted from.
void convert_pairs(const unit_direction& into, const std::array<property_input, 2>& inputs, std::string_view panel,
                   conversion_notes& notes) {
  std::array<labelled_value, 2> converted;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string label = inputs[i].selector->shown_text().toStdString();
    converted[i] = convert_property(into, label, inputs[i].field->text().toStdString(),
                                    "the " + label + " field of the " + std::string(panel));
  }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    inputs[i].selector->replace_list(property_labels(into.unit));
    inputs[i].selector->show_text(qt_text(converted[i].label));
    notes.rewrite(inputs[i].field, converted[i].value);
  }
}

void convert_length(const unit_direction& into, QLabel* label, value_field* field, std::string_view panel,
                    conversion_notes& notes) {
  label->setText(qt_text(into.length_label));
  notes.rewrite(field, convert_length(into, field->text().toStdString(),
                                      "the length field of the " + std::string(panel)));
}

}  // namespace

std::string unit_switch::change_interface(const QString& unit) const {
  // Every label and list is converted, whatever the values hold, so the form
  // always names one unit system. A value that cannot be read stays as it stands,
  // for the run to name; see converted_text.
  try {
    const unit_direction& into = conversion_into(unit.toStdString());
    conversion_notes notes;

    fluid_.temp_lbl->setText(qt_text(into.temperature_label));
    // A negative Celsius text is refused by the numeric rule and leaves the field empty.
    notes.rewrite(fluid_.temp, convert_temperature(into, fluid_.temp->text().toStdString()));

    // The roughness comes from the table in the new unit system, not from the
    // shown text, so a roughness typed for "Other" is replaced too.
    fluid_.roughness_lbl->setText(qt_text(into.roughness_label));
    fluid_.write_roughness(calc::roughness(into.unit, fluid_.combo->shown_text().toStdString()));

    convert_pairs(into, darcy_.property_inputs(), DARCY_PANEL, notes);
    convert_length(into, darcy_.length_lbl, darcy_.length, DARCY_PANEL, notes);
    convert_pairs(into, hazen_.property_inputs(), HAZEN_PANEL, notes);
    convert_length(into, hazen_.length_lbl, hazen_.length, HAZEN_PANEL, notes);
    return notes.text();
  } catch (const calc::calc_error& failure) {
    // Only a unit system the tables do not know, or a label that names no
    // property, gets here; the run that follows replaces the text at once. A
    // fault (out of memory) is no such outcome: it goes on to the slot's guard.
    darcy_.text_output->setPlainText(QString::fromUtf8(failure.what()));
    return {};
  }
}

}  // namespace brivant::ui
