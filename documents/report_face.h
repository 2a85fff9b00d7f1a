#pragma once
// The face the reports are shown in, in the result boxes and on the calc sheet.
#include <QFont>

namespace brivant::ui {

// Consolas, the face the window is drawn for; DejaVu Sans Mono where it is
// missing (scripts/setup installs it); else the system's own fixed-width face.
// The reports' columns line up only if every character has one advance width.
// The faces are named rather than left to the "monospace" alias, which takes
// whatever a machine's fontconfig prefers: on a desktop with Noto that is Noto
// Sans Mono, whose combining marks have no width, so fontconfig gives it no
// monospace spacing and Qt does not know it as fixed-pitch. Without shaping,
// no kerning moves a column. The caller sets the size.
QFont report_face();

}  // namespace brivant::ui
