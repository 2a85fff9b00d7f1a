#include "tools/pipe-calc/case_filing.h"

#include <QDir>
#include <QFileInfo>
#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>

#include "brivant/build_facts.h"
#include "calc/number_text.h"
#include "calc/tables.h"
#include "case_file/case_file.h"
#include "tools/pipe-calc/form_input.h"
#include "tools/pipe-calc/line_case.h"
#include "tools/pipe-calc/line_details_fields.h"
#include "ui/sheet_file_name.h"
#include "ui/whole_file.h"

namespace brivant::batch {

namespace {

// The line's form as a case document; throws input_error for a line that holds
// no form: not an object, a field of a case in domain terms, a value no form holds.
cases::case_document document_of(std::string_view line) {
  const auto fields = nlohmann::json::parse(line, nullptr, false);
  if (fields.is_discarded() || !fields.is_object()) throw input_error("the line is no JSON object");
  form_input input;
  line_input built;
  cases::case_document c;
  for (const auto& [name, value] : fields.items()) {
    if (name == LINE_ID_FIELD && value.is_string()) {
      c.reference = value.get<std::string>();
    } else if (is_line_field(name)) {
      set_line_field(built, name, value);
    } else if (is_form_field(name) && value.is_string()) {
      set_field(input, name, value.get<std::string>());
    } else {
      throw input_error("\"" + name + "\" is no text field of the form (a case in domain terms has no form to keep)");
    }
  }
  c.form = form_in_its_units(input);
  c.form.operating_pressure = built.pressure;
  c.form.line = built.details;
  c.schedule = input.schedule;
  // The roughness of the form's starting material, or a roughness of one's own.
  const std::string pvc = calc::plain_text(calc::roughness(c.form.universal_unit, c.material));
  if (c.form.entry_roughness != pvc) c.material = calc::OWN_ROUGHNESS_MATERIAL;
  return c;
}

class case_folder : public case_writer {
 public:
  explicit case_folder(const sheet_options& options)
      : folder_(QString::fromStdString(options.folder)), force_(options.force) {
    if (!QDir().mkpath(folder_.path())) {
      throw std::runtime_error("the folder \"" + options.folder + "\" for the case files cannot be made");
    }
  }

  std::optional<std::string> file(std::size_t number, std::string_view line) override {
    const std::string name_of_line = "line " + std::to_string(number);
    cases::case_document c;
    try {
      c = document_of(line);
    } catch (const input_error& error) {
      return name_of_line + ": no case file: " + error.what();
    }
    const QString by_id = ui::sheet_file_name(QString::fromStdString(c.reference));
    const QString name = by_id.isEmpty() ? QString("line-%1.brivant").arg(number, 6, 10, QChar('0'))
                                         : by_id.chopped(4) + "." + QString::fromUtf8(cases::CASE_FILE_SUFFIX);
    const auto [first, is_new] = names_.emplace(ui::same_file_key(name), number);
    if (!is_new) {
      return name_of_line + ": no case file: its name \"" + name.toStdString() + "\" is that of line " +
             std::to_string(first->second) + "'s; give each line an id of its own";
    }
    const QString path = folder_.filePath(name);
    if (!force_ && QFileInfo::exists(path)) {
      return name_of_line + ": no case file: \"" + path.toStdString() + "\" exists (--force replaces it)";
    }
    const std::string text = cases::case_file_text(c, "pipe-calc " + std::string(VERSION));
    const QString why = ui::write_whole_file(path, QByteArray::fromStdString(text));
    if (!why.isEmpty()) return name_of_line + ": no case file: \"" + path.toStdString() + "\": " + why.toStdString();
    return std::nullopt;
  }

 private:
  QDir folder_;
  bool force_;
  std::map<QString, std::size_t> names_;  // the names claimed (same_file_key), with the line of each
};

}  // namespace

std::unique_ptr<case_writer> case_file_writer(const sheet_options& options) {
  return std::make_unique<case_folder>(options);
}

}  // namespace brivant::batch
