#include "documents/sheet_file_name.h"

#include <QRegularExpression>
#include <QStringList>

namespace brivant::ui {

namespace {

bool refused_in_names(QChar c) {
  return c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c);
}

// Windows' names of devices, which open the device whatever the folder or the
// ending ("nul.pdf" too): https://learn.microsoft.com/en-us/windows/win32/fileio/naming-a-file
bool is_device_name(const QString& stem) {
  static const QRegularExpression device(
      QString::fromUtf8("^(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|COM[0-9\u00b9\u00b2\u00b3]|LPT[0-9\u00b9\u00b2\u00b3])$"),
      QRegularExpression::CaseInsensitiveOption);
  return device.match(stem).hasMatch();
}

// White space at either end and dots at the end, which Windows drops.
QString without_loose_ends(QString name) {
  name = name.trimmed();
  while (name.endsWith('.') || (!name.isEmpty() && name.back().isSpace())) name.chop(1);
  return name;
}

// At most `bytes` of UTF-8, cut before a whole character (never inside a
// surrogate pair).
QString cut_to_bytes(const QString& text, qsizetype bytes) {
  qsizetype used = 0;
  qsizetype end = 0;
  while (end < text.size()) {
    const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
    const qsizetype length = pair ? 2 : 1;
    const qsizetype size = text.mid(end, length).toUtf8().size();
    if (used + size > bytes) break;
    used += size;
    end += length;
  }
  return text.left(end);
}

}  // namespace

QString sheet_file_name(const QString& text) {
  const QString given = text.trimmed();
  QString name;
  name.reserve(given.size());
  for (qsizetype i = 0; i < given.size(); ++i) {
    const bool loose_dot = given[i] == '.' && (i == 0 || given[i - 1] == '.');
    name.append(refused_in_names(given[i]) || loose_dot ? QChar('_') : given[i]);
  }
  name = without_loose_ends(cut_to_bytes(name, MAX_STEM_BYTES));
  if (is_device_name(without_loose_ends(name.section('.', 0, 0)))) {
    name = without_loose_ends(cut_to_bytes('_' + name, MAX_STEM_BYTES));
  }
  return name.isEmpty() ? QString() : name + ".pdf";
}

QString same_file_key(const QString& file_name) {
  return file_name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

}  // namespace brivant::ui
