#pragma once
// The way from the main window to the sizes window: View → Sizes (Ctrl+T, the
// window's menu bar). There is one sizes window at most: asking again raises it.
// Once open, it follows every run of the main window; its choice of standard and
// schedule is the main window's (the next standard size beneath the Darcy box),
// and "Use this size" writes the size's diameter into the form and runs.
//
// The table is worked out on the window's own thread after each run, as nothing
// waits long on it: 0.09 ms for water's 23 sizes of schedule 40, 0.23 ms for a
// gas line answered by isothermal flow (bench/sizes_bench.cpp), well below a frame.
#include <QKeySequence>
#include <QString>
#include <functional>

namespace brivant::ui {

class pipe;

inline const QString SHOW_SIZES_TEXT = QString::fromUtf8("&Sizes\u2026");
inline const QKeySequence SHOW_SIZES_KEYS{Qt::CTRL | Qt::Key_T};

// Makes the opener; what the menu bar's item does: open (raise) the sizes window.
std::function<void()> offer_sizes_window(pipe& window);

}  // namespace brivant::ui
