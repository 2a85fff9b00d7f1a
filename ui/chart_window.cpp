#include "ui/chart_window.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "ui/appearance.h"
#include "ui/chart_export.h"
#include "ui/handler_guard.h"

namespace brivant::ui {

chart_view::chart_view(QWidget* parent) : QWidget(parent) { setMinimumSize(420, 300); }

void chart_view::show_figure(chart_figure figure) {
  figure_ = std::move(figure);
  update();
}

void chart_view::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  paint_chart(painter, rect(), figure_, palette());
}

chart_window::chart_window(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("chart_window");
  setWindowTitle("Quenlor - Brivant - Charts");
  resize(900, 640);

  auto* column = new QVBoxLayout(this);
  tabs = new QTabWidget(this);
  tabs->setObjectName("chart_tabs");
  moody = new chart_view(tabs);
  moody->setObjectName("moody_chart");
  system_curve = new chart_view(tabs);
  system_curve->setObjectName("system_chart");
  tabs->addTab(moody, "Moody diagram");
  tabs->addTab(system_curve, "System curve");
  column->addWidget(tabs, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  // A chart for a report or a print is wanted light, even from a dark window.
  export_light = new QCheckBox("Light background for documents", this);
  export_light->setObjectName("export_light");
  export_light->setChecked(true);
  export_light->setToolTip("Export the chart on a light background, as a page prints it, whatever the window shows");
  buttons->addWidget(export_light);
  export_btn = new QPushButton("Export\u2026", this);
  export_btn->setObjectName("export_btn");
  export_btn->setToolTip("Save the shown chart as a file ending in " + chart_file_endings_text());
  buttons->addWidget(export_btn);
  column->addLayout(buttons);

  connect(export_btn, &QPushButton::clicked, this, guarded("export chart", [this] { ask_and_export(); }));
  connect(tabs, &QTabWidget::currentChanged, this, guarded<int>("chart tab", [this](int) { update_export_button(); }));
  show_charts(charts_before_any_run());
}

void chart_window::show_charts(run_charts charts) {
  moody->show_figure(std::move(charts.moody));
  system_curve->show_figure(std::move(charts.system_curve));
  update_export_button();
}

const chart_view& chart_window::shown_view() const {
  return tabs->currentWidget() == system_curve ? *system_curve : *moody;
}

void chart_window::update_export_button() {
  // A chart that only says why there is none is not worth a file.
  export_btn->setEnabled(shown_view().figure().message.isEmpty());
}

void chart_window::export_shown(const QString& path) const {
  const chart_view& view = shown_view();
  export_chart(view.figure(), export_light->isChecked() ? light_palette() : view.palette(), view.size(), path);
}

void chart_window::ask_and_export() {
  if (!export_btn->isEnabled()) return;
  QFileDialog dialog(this, "Export chart");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  QStringList filters;
  for (const auto& kind : chart_file_kinds()) filters << kind.filter;
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(chart_file_kinds().front().suffix);
  // A name typed without an ending gets that of the chosen file type.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    for (const auto& kind : chart_file_kinds())
      if (kind.filter == filter) dialog.setDefaultSuffix(kind.suffix);
  });
  dialog.selectFile(tabs->currentWidget() == system_curve ? "system-curve.png" : "moody-diagram.png");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  try {
    export_shown(dialog.selectedFiles().constFirst());
  } catch (const std::exception& failure) {
    QMessageBox::warning(this, "Export chart", QString::fromUtf8(failure.what()));
  }
}

}  // namespace brivant::ui
