#include "documents/whole_file.h"

#include <QSaveFile>

namespace brivant::ui {

QString write_whole_file(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  // The flush is checked on its own: Qt 6.4's commit() renames a file whose
  // buffered bytes the system refused (a full disk) into place, empty.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    QString why = file.errorString();
    file.cancelWriting();
    return why;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace brivant::ui
