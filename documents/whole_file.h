#pragma once
// A file written whole or not at all: into a temporary file beside the target,
// renamed over it only once every byte is on the disk (QSaveFile), so a failed
// write (a full disk, a folder that takes no files, a name the system refuses)
// leaves an older file as it was. Qt Core alone: the window and pipe-calc share it.
#include <QByteArray>
#include <QString>

namespace brivant::ui {

// Writes `bytes` to `path`; gives why it could not, in the system's words, or
// an empty text when it was written.
QString write_whole_file(const QString& path, const QByteArray& bytes);

}  // namespace brivant::ui
