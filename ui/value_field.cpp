#include "ui/value_field.h"

#include <utility>

namespace brivant::ui {

validation_command::validation_command(rule allows, QObject* parent) : QValidator(parent), allows_(std::move(allows)) {}

QValidator::State validation_command::validate(QString& proposed_text, int&) const {
  // QLineEdit undoes a change that leaves an Invalid text, deletions and pastes
  // included; an allowed text is Acceptable as it stands.
  return allows_(proposed_text) ? Acceptable : Invalid;
}

value_field::value_field(validation_command* vcmd, QWidget* parent) : QLineEdit(parent), vcmd_(vcmd) {
  setValidator(vcmd);
  setFixedWidth(80);
}

// setText() bypasses the validator, so the program's writes ask the command first.
void value_field::delete_all() {
  if (vcmd_->allows(QString())) setText(QString());
}

void value_field::insert_at_start(const QString& text) {
  const QString proposed = text + this->text();
  if (vcmd_->allows(proposed)) setText(proposed);
}

void value_field::rewrite(const QString& text) {
  delete_all();
  insert_at_start(text);
}

}  // namespace brivant::ui
