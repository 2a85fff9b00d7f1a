#include "case_file/case_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "calc/fittings.h"

namespace brivant::cases {
namespace {

using nlohmann::json;

constexpr std::string_view WRITER = "Brivant 9.9.9";

case_document metric_start() { return {}; }

case_document imperial_form() {
  case_document c;
  calc::form_state& f = c.form;
  f.universal_unit = "I-P";
  f.combo_fluid = "Ethanol";
  f.temp = "68.00";
  c.material = "Steel";
  f.entry_roughness = "0.001772";
  f.combo1 = "Flow Rate (gpm)";
  f.first_entry = "15.850";
  f.combo2 = "Pressure Drop (in)";
  f.second_entry = "39.370";
  f.length = "3.281";
  f.hazen_combo = "Copper";
  f.hazen_combo1 = "Diameter (in)";
  f.hazen_first_entry = "1.969";
  f.hazen_combo2 = "Velocity (fpm)";
  f.hazen_second_entry = "196.850";
  f.hazen_length = "3.281";
  return c;
}

case_document line_as_built() {
  case_document c;
  c.form.operating_pressure = 300000;
  c.form.line.elevation_change = -15.25;
  c.form.line.fittings = {{calc::fitting_kind::elbow_90_standard, 10, 0},
                          {calc::fitting_kind::given_k, 2, 0.35},
                          {calc::fitting_kind::exit, 1, 0}};
  c.schedule = "80";
  return c;
}

// A copper line: another standard than the default, and one of its types.
case_document copper_tube() {
  case_document c;
  c.standard = "ASTM B88";
  c.schedule = "L";
  return c;
}

case_document reference_beyond_ascii() {
  case_document c;
  c.reference = "Kühlwasser / خط ٧ \"P-101\"";
  return c;
}

// Texts the form keeps exactly as typed, and fields left empty or on the way to a number.
case_document texts_as_typed() {
  case_document c;
  c.material = "Other";
  c.form.entry_roughness = ".25";
  c.form.temp = "5.";
  c.form.first_entry = "";
  c.form.second_entry = ".";
  c.form.length = "1e3";
  c.form.hazen_length = "-0";
  return c;
}

// A solution and a gas mixture, kept under the names the window and pipe-calc show.
case_document glycol_loop() {
  case_document c;
  c.form.combo_fluid = "Ethylene glycol 30 % (mass)";
  c.form.temp = "5";
  return c;
}

case_document natural_gas_line() {
  case_document c;
  c.form.combo_fluid = "Methane 90 %, Ethane 6 %, Nitrogen 4 % (mole)";
  c.form.operating_pressure = 5e6;
  return c;
}

// A pump of every input, with its curve of three points; and one whose suction
// side is a line as built.
case_document pumped_line() {
  case_document c = line_as_built();
  calc::pump_case& p = c.pump.emplace();
  p.efficiency = 0.72;
  p.service_margin = 1.15;
  p.suction_pressure = 150000;
  p.delivery_pressure = 350000.5;
  p.suction_level = -2.5;
  p.suction_loss = 0.8;
  p.npsh_required = 3.2;
  p.npsh_margin_ratio = 1.5;
  p.curve = calc::pump_curve_points{0.01, 30, 40, 0.018, 12};
  return c;
}

case_document pump_with_a_suction_line() {
  case_document c;
  c.pump.emplace().suction = calc::suction_line{12.5, 0.1, {{calc::fitting_kind::gate_valve, 1, 0},
                                                           {calc::fitting_kind::given_k, 2, 0.4}}};
  c.pump->curve = calc::pump_curve_points{0.005, 20, std::nullopt, std::nullopt, std::nullopt};
  return c;
}

struct round_trip_case {
  const char* name;
  case_document (*make)();
};

class round_trip : public testing::TestWithParam<round_trip_case> {};

TEST_P(round_trip, gives_the_same_document_and_the_same_text) {
  const case_document written = GetParam().make();
  const std::string text = case_file_text(written, WRITER);
  case_document read = case_of_file_text(text, "x.brivant");
  EXPECT_EQ(read.written_by, WRITER);
  read.written_by.clear();
  EXPECT_EQ(read, written);
  EXPECT_EQ(case_file_text(read, WRITER), text);
}

INSTANTIATE_TEST_SUITE_P(, round_trip,
                         testing::Values(round_trip_case{"metric_start", &metric_start},
                                         round_trip_case{"imperial_form", &imperial_form},
                                         round_trip_case{"line_as_built", &line_as_built},
                                         round_trip_case{"reference_beyond_ascii", &reference_beyond_ascii},
                                         round_trip_case{"texts_as_typed", &texts_as_typed},
                                         round_trip_case{"glycol_loop", &glycol_loop},
                                         round_trip_case{"natural_gas_line", &natural_gas_line},
                                         round_trip_case{"copper_tube", &copper_tube},
                                         round_trip_case{"pumped_line", &pumped_line},
                                         round_trip_case{"pump_with_a_suction_line", &pump_with_a_suction_line}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(case_file_text, starts_with_the_format_and_its_version_and_gives_si_numbers_beside_the_texts) {
  const std::string text = case_file_text(imperial_form(), WRITER);
  EXPECT_EQ(text.rfind("{\n  \"format\": \"brivant-case\",\n  \"format_version\": 1,\n", 0), 0U) << text;
  const json doc = json::parse(text);
  EXPECT_EQ(doc["written_by"], WRITER);
  EXPECT_EQ(doc["temperature"], "68.00");
  EXPECT_DOUBLE_EQ(doc["temperature_K"].get<double>(), 293.15);
  EXPECT_DOUBLE_EQ(doc["roughness_m"].get<double>(), 0.001772 / 39.37007874);
  EXPECT_DOUBLE_EQ(doc["length_m"].get<double>(), 3.281 * 0.3048);
  EXPECT_EQ(doc["darcy"][0]["property"], "Flow Rate (gpm)");
  EXPECT_DOUBLE_EQ(doc["darcy"][0]["flow_rate_m3_s"].get<double>(), 15.850 / 15850.32314149);
  EXPECT_DOUBLE_EQ(doc["darcy"][1]["head_m"].get<double>(), 39.370 * 0.0254);
  EXPECT_DOUBLE_EQ(doc["hazen"][0]["diameter_m"].get<double>(), 1.969 / 39.37007874);
  EXPECT_DOUBLE_EQ(doc["hazen"][1]["velocity_m_s"].get<double>(), 196.850 * 0.00508);
  // A text that is no number yet has no number beside it.
  const json typed = json::parse(case_file_text(texts_as_typed(), WRITER));
  EXPECT_TRUE(typed["darcy"][0]["diameter_m"].is_null());
  EXPECT_TRUE(typed["darcy"][1]["flow_rate_m3_s"].is_null());
  EXPECT_DOUBLE_EQ(typed["temperature_K"].get<double>(), 278.15);
}

// A valid file's JSON with one change, for the bad files below.
std::string changed(const std::function<void(json&)>& change) {
  json doc = json::parse(case_file_text(line_as_built(), WRITER));
  change(doc);
  return doc.dump();
}

// A file written before the standard was kept holds a schedule of ASME B36.10M,
// or none; a standard named alone has its own default schedule.
TEST(case_of_file_text, reads_a_file_without_the_standard_as_b36_10m) {
  const case_document old = case_of_file_text(changed([](json& d) { d.erase("standard"); }), "old.brivant");
  EXPECT_EQ(old.standard, "ASME B36.10M");
  EXPECT_EQ(old.schedule, "80");
  const case_document older =
      case_of_file_text(changed([](json& d) { d.erase("standard"), d.erase("schedule"); }), "older.brivant");
  EXPECT_EQ(older.standard, "ASME B36.10M");
  EXPECT_EQ(older.schedule, "40");
  const case_document copper = case_of_file_text(changed([](json& d) {
                                                   d["standard"] = "ASTM B88";
                                                   d.erase("schedule");
                                                 }),
                                                 "copper.brivant");
  EXPECT_EQ(copper.schedule, std::string(calc::pipe_standard_named("ASTM B88").default_schedule));
}

struct bad_file {
  const char* name;
  std::string text;
  std::string message;  // what the message must hold beside the file's name
};

class bad_files : public testing::TestWithParam<bad_file> {};

TEST_P(bad_files, are_refused_naming_the_file_and_the_field) {
  try {
    case_of_file_text(GetParam().text, "/cases/pump 7.brivant");
    FAIL() << "read without a word";
  } catch (const case_file_error& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.rfind("\"/cases/pump 7.brivant\": ", 0), 0U) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    , bad_files,
    testing::Values(
        bad_file{"empty", "", "it is not JSON"},
        bad_file{"not_json", "{\"format\": \"brivant-case\",", "it is not JSON"},
        bad_file{"a_list", "[1, 2]", "a case file holds one JSON object"},
        // Found by the fuzz target: the JSON library throws out_of_range for it.
        bad_file{"number_beyond_a_double", R"({"format": "brivant-case", "format_version": 1, "pressure_Pa": 1.5e506})",
                 "a number in it is too large to be read"},
        bad_file{"another_format", R"({"format": "chart", "format_version": 1})", "its \"format\" is not \"brivant-case\""},
        bad_file{"no_format", R"({"unit": "Metric"})", "its \"format\" is not"},
        bad_file{"newer_version", changed([](json& d) { d["format_version"] = 2; d["written_by"] = "Brivant 2.0"; }),
                 "written by \"Brivant 2.0\" in case-file format version 2, and this program reads versions up to 1"},
        bad_file{"version_as_text", changed([](json& d) { d["format_version"] = "1"; }),
                 "\"format_version\" must be a whole number"},
        bad_file{"fluid_not_in_the_menu", changed([](json& d) { d["fluid"] = "Kryptonite"; }),
                 "\"fluid\" \"Kryptonite\" is not a fluid of the menu"},
        // CoolProp's way of writing it, or a faulty mixture, is no name the window shows.
        bad_file{"coolprops_own_text", changed([](json& d) { d["fluid"] = "INCOMP::MEG-30%"; }),
                 "\"fluid\" \"INCOMP::MEG-30%\" is not a fluid of the menu"},
        bad_file{"fractions_short_of_100", changed([](json& d) { d["fluid"] = "Methane 90 %, Ethane 5 % (mole)"; }),
                 "\"fluid\" \"Methane 90 %, Ethane 5 % (mole)\" is not a fluid of the menu"},
        bad_file{"material_not_in_the_menu", changed([](json& d) { d["material"] = "Glass"; }),
                 "\"material\" \"Glass\" is not a pipe material"},
        bad_file{"hazen_material_not_in_the_menu", changed([](json& d) { d["hazen_material"] = "Other"; }),
                 "\"hazen_material\" \"Other\" is not a pipe material of the Hazen-Williams panel"},
        bad_file{"missing_length", changed([](json& d) { d.erase("length"); }), "\"length\" is missing"},
        bad_file{"number_for_a_text", changed([](json& d) { d["temperature"] = 20; }),
                 "\"temperature\" must be a text"},
        bad_file{"negative_value", changed([](json& d) { d["hazen_length"] = "-1"; }),
                 "\"hazen_length\" \"-1\" is not a value the form takes"},
        bad_file{"no_number", changed([](json& d) { d["darcy"][1]["text"] = "1,5"; }),
                 "\"darcy[1].text\" \"1,5\" is not a value the form takes"},
        bad_file{"label_of_the_other_unit_system", changed([](json& d) { d["hazen"][0]["property"] = "Diameter (in)"; }),
                 "\"hazen[0].property\" \"Diameter (in)\" is not a property label of Metric"},
        bad_file{"one_property", changed([](json& d) { d["darcy"].erase(1); }), "\"darcy\" must list the panel's two"},
        bad_file{"not_the_table_roughness", changed([](json& d) { d["roughness"] = "0.3"; }),
                 "\"roughness\" \"0.3\" is not the table roughness of PVC (0.0015)"},
        bad_file{"pump_not_an_object", changed([](json& d) { d["pump"] = 0.7; }), "\"pump\" must be an object"},
        bad_file{"pump_efficiency_above_1", changed([](json& d) { d["pump"] = {{"pump_efficiency", 1.5}}; }),
                 "\"pump.pump_efficiency\": 1.5 must be above 0 and at most 1"},
        bad_file{"pump_number_as_text", changed([](json& d) { d["pump"] = {{"suction_level_m", "2"}}; }),
                 "\"pump.suction_level_m\" must be a number"},
        bad_file{"pump_misspelt_field", changed([](json& d) { d["pump"] = {{"pump_eficiency", 0.7}}; }),
                 "\"pump.pump_eficiency\" is no field of the pump"},
        bad_file{"suction_line_without_its_length", changed([](json& d) { d["pump"] = {{"suction_diameter_m", 0.1}}; }),
                 "\"pump\": \"suction_length_m\" is missing"},
        bad_file{"suction_loss_beside_a_suction_line",
                 changed([](json& d) { d["pump"] = {{"suction_length_m", 10}, {"suction_loss_m", 1}}; }),
                 "are given both"},
        bad_file{"curve_without_its_design_head", changed([](json& d) { d["pump"] = {{"pump_design_flow_m3_s", 0.01}}; }),
                 "a pump curve needs its design point"},
        bad_file{"curve_of_two_points",
                 changed([](json& d) {
                   d["pump"] = {{"pump_design_flow_m3_s", 0.01}, {"pump_design_head_m", 20}, {"pump_shutoff_head_m", 25}};
                 }),
                 "a pump curve of three points needs all of"},
        bad_file{"suction_fitting_unknown",
                 changed([](json& d) { d["pump"] = {{"suction_length_m", 10}, {"suction_fittings", {{{"kind", "x"}}}}}; }),
                 "\"pump.suction_fittings[0]\": \"kind\" must be the code"},
        bad_file{"misspelt_field", changed([](json& d) { d["temprature"] = "20"; }),
                 "\"temprature\" is no field of a case file"},
        bad_file{"unit_system", changed([](json& d) { d["unit"] = "SI"; }), "\"unit\" \"SI\" is not \"Metric\" or \"I-P\""},
        bad_file{"pressure_not_absolute", changed([](json& d) { d["pressure_Pa"] = 0; }), "\"pressure_Pa\" is absolute"},
        bad_file{"fitting_kind", changed([](json& d) { d["fittings"][0]["kind"] = "elbow"; }),
                 "\"fittings[0]\": \"kind\" must be the code of a kind of fitting"},
        bad_file{"fitting_count", changed([](json& d) { d["fittings"][1]["count"] = 0; }),
                 "\"fittings[1]\": \"count\" must be a whole number from 1 to 100000"},
        bad_file{"fitting_k", changed([](json& d) { d["fittings"][1]["k"] = -1; }),
                 "\"fittings[1]\": \"k\" must be a number of 0 or more"},
        bad_file{"schedule", changed([](json& d) { d["schedule"] = "41"; }),
                 "\"schedule\" \"41\" is not a schedule of ASME B36.10M"},
        bad_file{"schedule_of_another_standard", changed([](json& d) { d["standard"] = "ASTM B88"; }),
                 "\"schedule\" \"80\" is not a schedule of ASTM B88"},
        bad_file{"standard", changed([](json& d) { d["standard"] = "DIN 2448"; }),
                 "\"standard\" \"DIN 2448\" is not a pipe standard offered"},
        bad_file{"too_large", std::string(LARGEST_CASE_FILE + 1, ' '), "a case file is a few kilobytes"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brivant::cases
