#include "ui/case_keeping.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <exception>

#include "brivant/build_facts.h"
#include "ui/handler_guard.h"
#include "ui/pipe.h"
#include "documents/qt_text.h"
#include "documents/whole_file.h"

namespace brivant::ui {

namespace {

const QString WINDOW_TITLE = "Quenlor - Brivant";
const QString FILE_FILTER = "Brivant case (*.brivant)";
const QString RECENT_KEY = "cases/recent";
// A burst of typing makes one write of the recovery copy.
constexpr int RECOVERY_PAUSE_MS = 1000;

QSettings user_settings() { return QSettings("Quenlor", "Brivant"); }

std::string writer() { return "Brivant " + std::string(VERSION); }

QString shown_path(const QString& path) { return QDir::toNativeSeparators(path); }

// Writes `text` to `path` whole (whole_file.h); the reason when it could not.
QString write_whole(const QString& path, const std::string& text) {
  return write_whole_file(path, QByteArray::fromStdString(text));
}

// The case in the file `path`; throws case_file_error naming it.
cases::case_document read_case(const QString& path) {
  const std::string name = shown_path(path).toStdString();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw cases::case_file_error("\"" + name + "\" could not be opened: " + file.errorString().toStdString() + ".");
  }
  // One byte past the limit is enough to refuse a larger file without reading it all.
  const QByteArray bytes = file.read(static_cast<qint64>(cases::LARGEST_CASE_FILE) + 1);
  return cases::case_of_file_text(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), name);
}

}  // namespace

// A new window shows the starting form, which the default document is.
case_keeper::case_keeper(pipe& window) : QObject(&window), window_(window) {
  recovery_timer_.setSingleShot(true);
  recovery_timer_.setInterval(RECOVERY_PAUSE_MS);
  // Slots of their own, so guarded as every handler is: a fault in them is said,
  // not let out of Qt's event loop.
  connect(&recovery_timer_, &QTimer::timeout, this, guarded("keep the recovery copy", [this] { write_recovery_now(); }));
  connect(&window, &pipe::form_edited, this, guarded("mark the case edited", [this] { edited(); }));
  update_title();
}

bool case_keeper::modified() const { return window_.document() != saved_; }

void case_keeper::edited() {
  window_.setWindowModified(modified());
  if (modified()) {
    recovery_timer_.start();
  } else {
    drop_recovery();
  }
}

void case_keeper::set_clean(const cases::case_document& saved, const QString& file) {
  saved_ = saved;
  file_ = file;
  drop_recovery();
  update_title();
  window_.setWindowModified(modified());
}

void case_keeper::update_title() {
  window_.setWindowTitle(file_.isEmpty() ? WINDOW_TITLE + "[*]" : QFileInfo(file_).fileName() + "[*] - " + WINDOW_TITLE);
}

void case_keeper::new_case() {
  if (!may_discard("starting a new case")) return;
  const cases::case_document start;
  window_.show_document(start);
  set_clean(window_.document(), {});
}

void case_keeper::open() {
  if (!may_discard("opening another case")) return;
  QFileDialog dialog(&window_, "Open case");
  dialog.setObjectName("open_case_dialog");
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(FILE_FILTER);
  if (!file_.isEmpty()) dialog.setDirectory(QFileInfo(file_).absolutePath());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  open_file(dialog.selectedFiles().constFirst());
}

void case_keeper::open_asking(const QString& path) {
  if (may_discard("opening another case")) open_file(path);
}

bool case_keeper::open_file(const QString& path) {
  cases::case_document document;
  try {
    document = read_case(path);
  } catch (const cases::case_file_error& error) {
    show_problem("Open case", QString::fromUtf8(error.what()));
    return false;
  }
  window_.show_document(document);
  const QString absolute = QFileInfo(path).absoluteFilePath();
  set_clean(window_.document(), absolute);
  remember(absolute);
  return true;
}

bool case_keeper::save() { return file_.isEmpty() ? save_as() : save_to(file_); }

bool case_keeper::save_as() {
  QFileDialog dialog(&window_, "Save case");
  dialog.setObjectName("save_case_dialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(FILE_FILTER);
  dialog.setDefaultSuffix(qt_text(cases::CASE_FILE_SUFFIX));
  if (file_.isEmpty()) {
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile("case.brivant");
  } else {
    dialog.selectFile(file_);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  return save_to(dialog.selectedFiles().constFirst());
}

bool case_keeper::save_to(const QString& path) {
  const cases::case_document document = window_.document();
  const QString why = write_whole(path, cases::case_file_text(document, writer()));
  if (!why.isEmpty()) {
    show_problem("Save case", "The case could not be saved to \"" + shown_path(path) + "\": " + why +
                                  ". A file of that name, if there was one, is as it was.");
    return false;
  }
  const QString absolute = QFileInfo(path).absoluteFilePath();
  set_clean(document, absolute);
  remember(absolute);
  return true;
}

bool case_keeper::may_discard(const QString& what) {
  if (!modified()) return true;
  const QString name = file_.isEmpty() ? "the new case" : "\"" + QFileInfo(file_).fileName() + "\"";
  QMessageBox question(QMessageBox::Warning, "Unsaved changes", "The form has changes not saved to " + name + ".",
                       QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window_);
  question.setObjectName("unsaved_question");
  question.setInformativeText("Save them before " + what + "?");
  question.setDefaultButton(QMessageBox::Save);
  switch (question.exec()) {
    case QMessageBox::Save:
      return save();
    case QMessageBox::Discard:
      drop_recovery();
      return true;
    default:
      return false;
  }
}

void case_keeper::closed() {
  recovery_timer_.stop();
  drop_recovery();
}

void case_keeper::write_recovery_now() {
  recovery_timer_.stop();
  // A copy that cannot be written is no reason to interrupt the work: the case
  // itself is saved as always.
  if (modified()) recovery_->write(cases::case_file_text(window_.document(), writer()), file_);
}

void case_keeper::drop_recovery() {
  recovery_timer_.stop();
  recovery_->remove();
}

void case_keeper::offer_recovery() {
  for (auto& orphan : recovery_copy::orphans()) {
    if (offer(orphan)) return;  // a window holds one form: the others stay for the next start
  }
}

bool case_keeper::offer(std::unique_ptr<recovery_copy>& orphan) {
  cases::case_document document;
  try {
    document = read_case(orphan->path());
  } catch (const cases::case_file_error&) {
    orphan->remove();  // a copy cut short by the crash itself: nothing to offer
    return false;
  }
  const QString of = orphan->of();
  QMessageBox question(QMessageBox::Question, "Recover unsaved changes",
                       "Brivant ended without saving the changes to " +
                           (of.isEmpty() ? QString("a new case") : "\"" + shown_path(of) + "\"") + ".",
                       QMessageBox::NoButton, &window_);
  question.setObjectName("recovery_question");
  question.setInformativeText("Restore the form as it was left?");
  auto* restore = question.addButton("Restore", QMessageBox::AcceptRole);
  restore->setObjectName("restore");
  question.addButton(QMessageBox::Discard);
  question.setDefaultButton(restore);
  question.exec();
  if (question.clickedButton() != restore) {
    orphan->remove();
    return false;
  }
  // The file's own content is what was saved; without it, the starting form.
  cases::case_document saved;
  if (!of.isEmpty()) {
    try {
      saved = read_case(of);
    } catch (const cases::case_file_error&) {
    }
  }
  window_.show_document(saved);
  set_clean(window_.document(), of);
  // The restored form's copy is this window's own from now on, kept until it is
  // saved or discarded.
  recovery_.swap(orphan);
  orphan->remove();
  window_.show_document(document);
  return true;
}

QStringList case_keeper::recent_files() const { return user_settings().value(RECENT_KEY).toStringList(); }

void case_keeper::remember(const QString& path) {
  QStringList recent = recent_files();
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > RECENT_FILES_KEPT) recent.removeLast();
  user_settings().setValue(RECENT_KEY, recent);
}

void case_keeper::forget(const QString& path) {
  QStringList recent = recent_files();
  recent.removeAll(path);
  user_settings().setValue(RECENT_KEY, recent);
}

void case_keeper::open_recent(const QString& path) {
  if (!QFileInfo::exists(path)) {
    forget(path);
    show_problem("Open Recent", "\"" + shown_path(path) + "\" is no longer there; it is taken off the list.");
    return;
  }
  open_asking(path);
}

void case_keeper::show_problem(const QString& title, const QString& message) const {
  QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, &window_);
  box.setObjectName("case_problem");
  box.exec();
}

}  // namespace brivant::ui
