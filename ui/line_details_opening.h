#pragma once
// The ways from the main window to the "Line details…" dialog: View → Line
// details… (Ctrl+L, the window's menu bar), and "Line details…" in each result box's context menu
// (result_box_menu.h). The dialog opens on the window's current details in the
// form's unit system; its OK gives them to the window (pipe::set_line), which
// uses them from the next run on.
#include <QKeySequence>
#include <QString>
#include <functional>

namespace brivant::ui {

class pipe;
class result_box_menu;

inline const QString LINE_DETAILS_TEXT = QString::fromUtf8("Line details\u2026");
inline const QKeySequence LINE_DETAILS_KEYS{Qt::CTRL | Qt::Key_L};

// Adds the context menu's item; gives what the menu bar's item does.
std::function<void()> offer_line_details(pipe& window, result_box_menu& menu);

}  // namespace brivant::ui
