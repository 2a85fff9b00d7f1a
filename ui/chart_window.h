#pragma once
// The chart window: the Moody diagram and the system curve of the main window's
// last run, a tab each, drawn in the application's appearance and resized with the
// window, and an export of the shown chart to PNG, PDF or (where Qt has SVG) SVG.
#include <QWidget>

#include "documents/chart_figures.h"

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace brivant::ui {

// One chart, drawn to fill the widget.
class chart_view : public QWidget {
  Q_OBJECT

 public:
  explicit chart_view(QWidget* parent);
  void show_figure(chart_figure figure);
  const chart_figure& figure() const { return figure_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  chart_figure figure_;
};

class chart_window : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, owned by `owner` and closed with it.
  explicit chart_window(QWidget* owner);
  void show_charts(run_charts charts);
  // Writes the chart of the shown tab to `path`, at the size it has on the
  // screen, in the light appearance for documents while "Light background for
  // documents" is ticked (as it starts), else as on the screen. Throws
  // std::runtime_error (export_chart).
  void export_shown(const QString& path) const;
  // Asks for a file name, then exports; a failure is shown in a message box.
  // Nothing while the shown tab has no chart (its message says why).
  void ask_and_export();

 private:
  const chart_view& shown_view() const;
  void update_export_button();

  QTabWidget* tabs = nullptr;
  chart_view* moody = nullptr;
  chart_view* system_curve = nullptr;
  QPushButton* export_btn = nullptr;
  QCheckBox* export_light = nullptr;
};

}  // namespace brivant::ui
