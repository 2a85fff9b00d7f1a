#include "documents/report_face.h"

#include <QFontDatabase>
#include <QStringList>

namespace brivant::ui {

QFont report_face() {
  QFont font;
  font.setFamilies(QStringList{QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                               QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

}  // namespace brivant::ui
