#pragma once
// The calculation speaks UTF-8 std::string; widgets speak QString.
#include <QString>
#include <QStringList>
#include <string_view>

#include "calc/tables.h"

namespace brivant::ui {

inline QString qt_text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

template <class Texts>
QStringList qt_texts(const Texts& texts) {
  QStringList list;
  for (std::string_view text : texts) list.append(qt_text(text));
  return list;
}

// The four property labels of a unit system, in menu order.
inline QStringList property_labels(std::string_view unit_system) { return qt_texts(calc::properties(unit_system)); }

}  // namespace brivant::ui
