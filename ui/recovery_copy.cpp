#include "ui/recovery_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include "documents/whole_file.h"

namespace brivant::ui {

namespace {

const QString COPY_SUFFIX = ".brivant";
const QString OF_SUFFIX = ".of";
const QString LOCK_SUFFIX = ".lock";

}  // namespace

recovery_copy::recovery_copy() : recovery_copy(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  QDir().mkpath(folder());
  lock_.tryLock(0);
}

// A lock is stale only when the process that took it is gone: a window may keep
// its copy for days, so the lock's age says nothing (QLockFile's default of 30 s
// would hand a live window's copy to the next start).
recovery_copy::recovery_copy(const QString& id) : id_(id), lock_(file(LOCK_SUFFIX)) { lock_.setStaleLockTime(0); }

QString recovery_copy::folder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quenlor/Brivant/recovery";
}

std::vector<std::unique_ptr<recovery_copy>> recovery_copy::orphans() {
  std::vector<std::unique_ptr<recovery_copy>> found;
  const QFileInfoList copies =
      QDir(folder()).entryInfoList({"*" + COPY_SUFFIX}, QDir::Files, QDir::Time);  // the newest first
  for (const QFileInfo& copy : copies) {
    auto orphan = std::unique_ptr<recovery_copy>(new recovery_copy(copy.completeBaseName()));
    if (orphan->lock_.tryLock(0)) found.push_back(std::move(orphan));
  }
  return found;
}

QString recovery_copy::file(const QString& suffix) const { return folder() + "/" + id_ + suffix; }

QString recovery_copy::path() const { return file(COPY_SUFFIX); }

QString recovery_copy::of() const {
  QFile named(file(OF_SUFFIX));
  return named.open(QIODevice::ReadOnly) ? QString::fromUtf8(named.readAll()) : QString();
}

bool recovery_copy::write(const std::string& text, const QString& of) {
  if (!lock_.isLocked()) return false;
  return write_whole_file(file(OF_SUFFIX), of.toUtf8()).isEmpty() &&
         write_whole_file(path(), QByteArray::fromStdString(text)).isEmpty();
}

void recovery_copy::remove() {
  if (!lock_.isLocked()) return;
  QFile::remove(path());
  QFile::remove(file(OF_SUFFIX));
}

}  // namespace brivant::ui
