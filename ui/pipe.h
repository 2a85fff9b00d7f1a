#pragma once
// The program's one window. Data flows one way:
//   form texts (widgets) → calc::form_state → calc::read_form: a pipe case in SI
//   → calc::solve → one run_result → report texts and notes → the result boxes.
// The window only reads and writes widgets; every number is worked out in calc/.
// It composes: the header with the update banner (update_banner.h), the Darcy
// and the Hazen method panels (method_panel.h), the unit switch
// (unit_switch.h), the fault mark (fault_mark.h), and the result boxes' menu
// (result_box_menu.h) with the chart window's hook (chart_opening.h), the calc
// sheet's (sheet_saving.h) and the line's details (line_details_opening.h); the
// first line beneath the Darcy box says where those differ from the defaults.
// The menu bar (window_menus.h) offers them all, with the case files that keep the
// form (case_keeping.h).
#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/form_state.h"
#include "calc/pipe_case.h"
#include "calc/quantity.h"
#include "calc/run_result.h"
#include "case_file/case_file.h"
#include "ui/line_details_dialog.h"
#include "update/settings.h"

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QFrame;
class QLabel;

namespace brivant::ui {

class case_keeper;
class fault_mark;
class field_factory;
class method_panel;
class option_menu;
class segmented_selector;
class unit_switch;
class update_banner;
class validation_command;
class value_field;

class pipe : public QMainWindow {
  Q_OBJECT

 public:
  explicit pipe(const update::update_settings& settings = update::update_settings::defaults());
  ~pipe() override;

  // The calculation run: clears both result boxes, reads the form into a case
  // (get_data), solves it with one call of the engine, and presents the result in
  // the Darcy and the Hazen panel. A run stopped by an input (an unreadable
  // roughness, temperature or length, a fluid without a state there) leaves both
  // boxes empty and marks the field at fault with the reason (fault_mark.h) until
  // the next run. A run asked for while CoolProp still builds its fluid library is
  // made when the build is over (coolprop_loaded), with the wait cursor meanwhile;
  // the window goes on painting and answering. Runs asked for meanwhile are that
  // one run.
  void calculate();
  // CoolProp's fluid library is built: makes the run that waits for it, if any.
  void coolprop_loaded();


  // The form as the calculation reads it: every value text and shown choice.
  calc::form_state form() const;
  // The line as built that the form's runs size: its operating pressure, fittings
  // and elevation change, in SI units; the straight, level pipe at 1 atm at start.
  const line_values& line() const { return line_; }
  // Takes `values` from this run on: shows them beneath the Darcy box and runs.
  void set_line(const line_values& values);
  // The line's pump, where it has one (the "Pump…" dialog, a case file); set, it
  // is used from the next run on, which starts at once.
  const std::optional<calc::pump_case>& pump() const { return pump_; }
  void set_pump(const std::optional<calc::pump_case>& pump);
  // The unit system the form is in.
  calc::unit_system form_units() const;

  // The case as entered: the form, the line, the calc sheet's reference. What a
  // case file keeps (case_keeping.h).
  cases::case_document document() const;
  // Shows `document` in the form, as a user could have entered it (the unit
  // system's labels and lists, the material's roughness lock), and runs.
  void show_document(const cases::case_document& document);
  // The project / line the calc sheet's title block names.
  const QString& reference() const { return reference_; }
  void set_reference(const QString& reference);
  // The case files: New, Open, Save, the question before work is lost.
  case_keeper& cases() { return *keeper; }

  // The pipe standard and schedule of the next standard size beneath the Darcy
  // box (pipe_standards.h): ASME B36.10M schedule 40 at start, the sizes window's
  // choice since.
  const std::string& pipe_standard() const { return standard_; }
  const std::string& pipe_schedule() const { return schedule_; }
  // Takes `standard` and `schedule` from this run on, and runs. Throws calc_error
  // for a standard or schedule not offered.
  void choose_pipe_standard(const std::string& standard, const std::string& schedule);
  // The Darcy panel sized to `inside_m`: the form's diameter field (or, where the
  // pair has none, the pair made diameter and flow rate at `flow_m3_s`) given the
  // diameter as text in the form's unit, and a run.
  void use_diameter(double inside_m, double flow_m3_s);

  // The result of the last run: absent before the first run.
  const std::optional<calc::run_result>& last_result() const { return result; }

  // The full path of a file of the resource folder: the packaged installation's
  // support folder, or else the current working directory.
  static QString asset_path(const QString& rel_path);

 signals:
  // At the end of every calculation run, whether it gave reports or failed.
  void run_finished();
  // After any change of what document() gives: typing, a pick, the line, the reference.
  void form_edited();

 protected:
  // Closing asks first when the case has unsaved changes (case_keeper::may_discard).
  void closeEvent(QCloseEvent* event) override;
  // A case file dropped onto the window is opened.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  calc::pipe_case get_data() const;
  void calculate_darcy();
  // The first line beneath the Darcy box, over its notes: how the line differs from
  // the defaults, in the form's units; none where it does not.
  std::vector<std::string> line_lines() const;
  void hazen_calculate();

  // Form behaviour.
  // Static: the fields' validator may still ask while the window is being
  // destroyed (a field loses the focus as the window closes), with no pipe left.
  static bool validate_numbers(const QString& proposed_text);
  void on_pipe_material_change();
  // A fluid picked from the menu; its last entry opens the "Mixture or solution…"
  // dialog (window-modal), whose fluid the menu then shows by name (the one
  // before on Cancel).
  void on_fluid_change();
  void toggle_mode(const QString& mode);
  // The unit switch: converts the form into `unit` (unit_switch.h), makes it the
  // active unit system, and runs.
  void unit_change(const QString& unit);

  void build_header_ui(const update::update_settings& settings);
  // Tells form_edited() of every change of the form's widgets.
  void report_edits();
  void build_darcy_ui();
  void buid_hazen_ui();
  // Writes a table roughness under the lock discipline: unlock, replace the whole
  // text, lock again unless the chosen material is the user's own ("Other").
  void write_roughness(double roughness);

  validation_command* vcmd = nullptr;
  std::unique_ptr<field_factory> fields;
  QFrame* main = nullptr;
  option_menu* combo_fluid = nullptr;
  QString fluid_ = "Water";  // the fluid the menu shows, which its last entry does not change
  QLabel* temp_lbl = nullptr;
  value_field* temp = nullptr;
  option_menu* combo = nullptr;
  QLabel* roughness_lbl = nullptr;
  value_field* entry_roughness = nullptr;
  std::unique_ptr<method_panel> darcy;
  option_menu* hazen_combo = nullptr;
  std::unique_ptr<method_panel> hazen;
  std::unique_ptr<unit_switch> units;
  segmented_selector* mode_btn = nullptr;
  segmented_selector* units_btn = nullptr;
  QString universal_unit;  // empty until construction ends

  line_values line_{calc::ATMOSPHERIC_PRESSURE, {}};  // see line()
  QString reference_;                                  // see reference()
  std::string standard_{calc::DEFAULT_PIPE_STANDARD};  // see pipe_standard()
  std::string schedule_{calc::DEFAULT_PIPE_SCHEDULE};  // of the next standard size
  // The pump a case file gives, kept as it was read so that saving the case keeps it.
  std::optional<calc::pump_case> pump_;
  case_keeper* keeper = nullptr;
  fault_mark* fault = nullptr;             // on the field that stopped the last run
  std::optional<calc::run_result> result;  // see last_result()
  bool run_waits_for_coolprop = false;     // see calculate()
  // Last, so that it is destroyed first: its check and download threads are
  // stopped and joined before anything they use goes away.
  std::unique_ptr<update_banner> banner;
};

}  // namespace brivant::ui
