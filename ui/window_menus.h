#pragma once
// The main window's menu bar, above the form, so that every feature can be
// found from the window: File (the case files, the calc sheet, the chart's
// export, Quit), View (the chart, the sizes table, the line's details, its pump, the appearance and the
// unit system, as the header's selectors choose them) and Help (About, the
// update check). Each action carries the platform's standard keys where there
// are some (QKeySequence::New, Open, Save, SaveAs, Quit) and the window's own
// otherwise (the calc sheet Ctrl+P, the chart Ctrl+G, the sizes Ctrl+T, the line's details Ctrl+L).
#include <functional>

namespace brivant::ui {

class case_keeper;
class pipe;
class segmented_selector;
class update_banner;

// What the menus' actions reach.
struct window_menu_ways {
  case_keeper& cases;
  std::function<void()> save_calc_sheet;
  std::function<void()> export_chart;
  std::function<void()> show_chart;
  std::function<void()> show_sizes;
  std::function<void()> line_details;
  std::function<void()> pump;
  segmented_selector& appearance;
  segmented_selector& units;
  update_banner& updates;
};

void build_window_menus(pipe& window, const window_menu_ways& ways);

}  // namespace brivant::ui
