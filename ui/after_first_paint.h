#pragma once
// Runs a call once a window has been painted for the first time. A zero-delay timer
// started right after show() fires before the window system has asked for the first
// paint, so long work there keeps the window from appearing at all.
#include <QWidget>
#include <functional>

namespace brivant::ui {

// Schedules `action` with zero delay from within the first paint of `window`, so
// that it runs as soon as that paint has reached the screen. Runs it once.
void run_after_first_paint(QWidget* window, std::function<void()> action);

}  // namespace brivant::ui
