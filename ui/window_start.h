#pragma once
// The window's start, as the program's entry point makes it: shown, then on the
// case file given on the command line (`brivant FILE`, as a double-clicked file
// is passed), or, without one, offering the forms a crash left unsaved.
#include <QStringList>

namespace brivant::ui {

class pipe;

// `arguments` as QApplication::arguments() gives them: the program first.
void start_window(pipe& window, const QStringList& arguments);

}  // namespace brivant::ui
