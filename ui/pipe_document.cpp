// The form as a case document: read from the widgets for a case file, and shown
// in them when one is opened; the window's reports of edits, its close question
// and the files dropped onto it.
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include "calc/tables.h"
#include "ui/case_keeping.h"
#include "ui/handler_guard.h"
#include "ui/method_panel.h"
#include "ui/option_menu.h"
#include "ui/pipe.h"
#include "documents/qt_text.h"
#include "ui/segmented_selector.h"
#include "ui/unit_conversion.h"
#include "ui/value_field.h"

namespace brivant::ui {

namespace {

// The one local case file among dropped URLs, if that is what they are.
QString dropped_case(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl& url = data->urls().constFirst();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

void show_pair(method_panel& panel, const QStringList& labels, const std::array<std::string, 4>& pair) {
  panel.combo1->replace_list(labels);
  panel.combo1->show_text(qt_text(pair[0]));
  panel.first_entry->rewrite(qt_text(pair[1]));
  panel.combo2->replace_list(labels);
  panel.combo2->show_text(qt_text(pair[2]));
  panel.second_entry->rewrite(qt_text(pair[3]));
}

}  // namespace

cases::case_document pipe::document() const {
  cases::case_document d;
  d.form = form();
  d.material = combo->shown_text().toStdString();
  d.reference = reference_.toStdString();
  d.standard = standard_;
  d.schedule = schedule_;
  d.pump = pump_;
  return d;
}

void pipe::show_document(const cases::case_document& d) {
  pump_ = d.pump;
  const calc::form_state& f = d.form;
  if (qt_text(f.universal_unit) != universal_unit) {
    // The labels a unit switch into that system gives.
    const unit_direction& into = conversion_into(f.universal_unit);
    temp_lbl->setText(qt_text(into.temperature_label));
    roughness_lbl->setText(qt_text(into.roughness_label));
    darcy->length_lbl->setText(qt_text(into.length_label));
    hazen->length_lbl->setText(qt_text(into.length_label));
    units_btn->show_choice(qt_text(f.universal_unit));
    universal_unit = qt_text(f.universal_unit);
  }
  fluid_ = qt_text(f.combo_fluid);
  combo_fluid->show_text(fluid_);
  temp->rewrite(qt_text(f.temp));
  combo->show_text(qt_text(d.material));
  entry_roughness->setReadOnly(false);
  entry_roughness->rewrite(qt_text(f.entry_roughness));
  const bool own = d.material == calc::OWN_ROUGHNESS_MATERIAL;
  entry_roughness->setReadOnly(!own);
  // As when "Other" is picked (on_pipe_material_change).
  if (own) entry_roughness->set_validation_mode(value_field::validation_mode::on_every_event);
  const QStringList labels = property_labels(f.universal_unit);
  show_pair(*darcy, labels, {f.combo1, f.first_entry, f.combo2, f.second_entry});
  darcy->length->rewrite(qt_text(f.length));
  hazen_combo->show_text(qt_text(f.hazen_combo));
  show_pair(*hazen, labels, {f.hazen_combo1, f.hazen_first_entry, f.hazen_combo2, f.hazen_second_entry});
  hazen->length->rewrite(qt_text(f.hazen_length));
  line_ = {f.operating_pressure, f.line};
  reference_ = qt_text(d.reference);
  standard_ = d.standard;
  schedule_ = d.schedule;
  emit form_edited();
  calculate();
}

void pipe::set_reference(const QString& reference) {
  reference_ = reference;
  emit form_edited();
}

void pipe::report_edits() {
  for (auto* field : findChildren<value_field*>()) {
    connect(field, &QLineEdit::textChanged, this, &pipe::form_edited);
  }
  for (auto* menu : findChildren<option_menu*>()) {
    connect(menu, &QComboBox::activated, this, &pipe::form_edited);
  }
  connect(units_btn, &segmented_selector::choice_changed, this, &pipe::form_edited);
}

void pipe::closeEvent(QCloseEvent* event) {
  bool may_close = true;
  guarded("close", [&] { may_close = keeper->may_discard("closing"); })();
  if (!may_close) {
    event->ignore();
    return;
  }
  keeper->closed();
  QMainWindow::closeEvent(event);
}

void pipe::dragEnterEvent(QDragEnterEvent* event) {
  if (!dropped_case(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void pipe::dropEvent(QDropEvent* event) {
  const QString path = dropped_case(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  guarded("open dropped case", [this, path] { keeper->open_asking(path); })();
}

}  // namespace brivant::ui
