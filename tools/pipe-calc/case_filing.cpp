#include "tools/pipe-calc/case_filing.h"

#include <QDir>
#include <QFileInfo>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <stdexcept>

#include "brivant/build_facts.h"
#include "calc/number_text.h"
#include "calc/tables.h"
#include "case_file/case_file.h"
#include "tools/pipe-calc/csv.h"
#include "tools/pipe-calc/form_input.h"
#include "tools/pipe-calc/line_case.h"
#include "tools/pipe-calc/line_details_fields.h"
#include "tools/pipe-calc/pump_fields.h"
#include "documents/sheet_file_name.h"
#include "documents/whole_file.h"

namespace brivant::batch {

namespace {

// A form's fields as they are read, before they make a case document.
struct form_fields {
  form_input input;
  line_input built;
  std::optional<calc::pump_case> pump;
  std::string reference;
};

[[noreturn]] void no_form_field(std::string_view name) {
  throw input_error("\"" + std::string(name) +
                    "\" is no text field of the form (a case in domain terms has no form to keep)");
}

cases::case_document document_of(const form_fields& fields);

// The line's form as a case document; throws input_error for a line that holds
// no form: not an object, a field of a case in domain terms, a value no form holds.
cases::case_document document_of(std::string_view line) {
  const auto items = nlohmann::json::parse(line, nullptr, false);
  if (items.is_discarded() || !items.is_object()) throw input_error("the line is no JSON object");
  form_fields fields;
  for (const auto& [name, value] : items.items()) {
    if (name == LINE_ID_FIELD && value.is_string()) {
      fields.reference = value.get<std::string>();
    } else if (is_line_field(name)) {
      set_line_field(fields.built, name, value);
    } else if (is_pump_field(name)) {
      set_pump_field(fields.pump, name, value);
    } else if (is_form_field(name) && value.is_string()) {
      set_field(fields.input, name, value.get<std::string>());
    } else {
      no_form_field(name);
    }
  }
  return document_of(fields);
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A CSV row's form, under the header `names`: a column that is no field of a
// form or a case (a case number, a remark) is passed by, as the answers pass it
// through; an empty cell of the line's columns leaves the line's default.
cases::case_document document_of(const std::vector<std::string>& names, const std::vector<std::string>& cells) {
  if (cells.size() != names.size()) {
    throw input_error("the row has " + std::to_string(cells.size()) + " cells, the header " +
                      std::to_string(names.size()));
  }
  form_fields fields;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string_view name = trimmed(names[i]);
    if (name == LINE_ID_FIELD) {
      fields.reference = cells[i];
    } else if (is_line_field(name)) {
      if (!cells[i].empty()) set_line_field(fields.built, name, cells[i]);
    } else if (is_pump_field(name)) {
      if (!cells[i].empty()) set_pump_field(fields.pump, name, cells[i]);
    } else if (is_form_field(name)) {
      set_field(fields.input, name, cells[i]);
    } else if (is_case_only_field(name)) {
      no_form_field(name);
    }
  }
  return document_of(fields);
}

cases::case_document document_of(const form_fields& fields) {
  cases::case_document c;
  c.reference = fields.reference;
  const form_input& input = fields.input;
  const line_input& built = fields.built;
  c.form = form_in_its_units(input);
  c.form.operating_pressure = built.pressure;
  c.form.line = built.details;
  check_pump_fields(fields.pump);
  c.pump = fields.pump;
  auto [standard, schedule] = standard_of(input);
  c.standard = std::move(standard);
  c.schedule = std::move(schedule);
  // The roughness of the form's starting material, or a roughness of one's own.
  const std::string pvc = calc::plain_text(calc::roughness(c.form.universal_unit, c.material));
  if (c.form.entry_roughness != pvc) c.material = calc::OWN_ROUGHNESS_MATERIAL;
  return c;
}

class case_folder : public case_writer {
 public:
  case_folder(const sheet_options& options, std::optional<pipe_choice> choice)
      : folder_(QString::fromStdString(options.folder)), force_(options.force), choice_(std::move(choice)) {
    if (!QDir().mkpath(folder_.path())) {
      throw std::runtime_error("the folder \"" + options.folder + "\" for the case files cannot be made");
    }
  }

  std::optional<std::string> file(std::size_t number, std::string_view line) override {
    try {
      return write(number, document_of(line));
    } catch (const input_error& error) {
      return "line " + std::to_string(number) + ": no case file: " + error.what();
    }
  }

  std::vector<std::string> file_csv(std::string_view text) override {
    std::istringstream in{std::string(text)};
    csv_reader reader(in);
    std::vector<std::string> unfiled;
    std::optional<std::vector<std::string>> header;
    try {
      header = reader.next();
      while (header && is_blank(*header)) header = reader.next();
    } catch (const csv_error& error) {
      return {std::string("no case files: the header cannot be read: ") + error.what()};
    }
    if (!header) return {};
    // Rows are numbered as the answers number them: a blank one is skipped, a
    // malformed one counted.
    std::size_t number = 0;
    for (;;) {
      std::optional<std::vector<std::string>> row;
      try {
        row = reader.next();
        if (!row) break;
        if (is_blank(*row)) continue;
        ++number;
        if (auto why = write(number, document_of(*header, *row))) unfiled.push_back(std::move(*why));
      } catch (const csv_error& error) {
        unfiled.push_back("line " + std::to_string(++number) + ": no case file: " + error.what());
      } catch (const input_error& error) {
        unfiled.push_back("line " + std::to_string(number) + ": no case file: " + error.what());
      }
    }
    return unfiled;
  }

 private:
  static bool is_blank(const std::vector<std::string>& record) { return record.size() == 1 && record.front().empty(); }

  std::optional<std::string> write(std::size_t number, cases::case_document c) {
    // The run's standard, where the command line chose one, is the one the case was answered in.
    if (choice_) {
      c.standard = choice_->standard;
      c.schedule = choice_->schedule;
    }
    const std::string name_of_line = "line " + std::to_string(number);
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

  QDir folder_;
  bool force_;
  std::optional<pipe_choice> choice_;
  std::map<QString, std::size_t> names_;  // the names claimed (same_file_key), with the line of each
};

}  // namespace

std::unique_ptr<case_writer> case_file_writer(const sheet_options& options, const std::optional<pipe_choice>& choice) {
  return std::make_unique<case_folder>(options, choice);
}

}  // namespace brivant::batch
