// pipe-calc FILE.brivant... as a script runs it: each case file answered exactly
// as the same case given as a line (JSON Lines and CSV), calc sheets named by the
// case, and a file that is no case named with nothing answered; and
// pipe-calc --cases FOLDER, whose cases answer as the lines they were made of.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "calc/fittings.h"
#include "case_file/case_file.h"
#include "pipe_calc_run.h"

namespace brivant::batch {
namespace {

using tool_test::pipe_calc;
using tool_test::tool_run;

// An I-P pump line as built with a roughness of one's own and texts kept as typed.
cases::case_document pump_line() {
  cases::case_document c;
  c.reference = "P/101 Kühlwasser";
  calc::form_state& f = c.form;
  f.universal_unit = "I-P";
  f.combo_fluid = "Ethanol";
  f.temp = "68.";
  c.material = "Other";
  f.entry_roughness = ".002";
  f.combo1 = "Flow Rate (gpm)";
  f.first_entry = "40";
  f.combo2 = "Velocity (fpm)";
  f.second_entry = "300";
  f.length = "250";
  f.hazen_combo1 = "Diameter (in)";
  f.hazen_first_entry = "2";
  f.hazen_combo2 = "Flow Rate (gpm)";
  f.hazen_second_entry = "40";
  f.hazen_length = "250";
  f.operating_pressure = 300000;
  f.line.elevation_change = 4.5;
  f.line.fittings = {{calc::fitting_kind::elbow_90_standard, 6, 0}, {calc::fitting_kind::given_k, 2, 0.35}};
  c.schedule = "80";
  return c;
}

// The same two cases written by hand as pipe-calc's lines: the second, a starting
// form without a reference, is named by its file.
const QByteArray json_lines = QByteArray(
    R"json({"unit": "I-P", "combo_fluid": "Ethanol", "temp": "68.", "entry_roughness": ".002", "combo1": "Flow Rate (gpm)", "first_entry": "40", "combo2": "Velocity (fpm)", "second_entry": "300", "length": "250", "hazen_combo": "PVC", "hazen_combo1": "Diameter (in)", "hazen_first_entry": "2", "hazen_combo2": "Flow Rate (gpm)", "hazen_second_entry": "40", "hazen_length": "250", "schedule": "80", "pressure_Pa": 300000, "elevation_change_m": 4.5, "fittings": [{"kind": "elbow_90_standard", "count": 6}, {"k": 0.35, "count": 2}], "id": "P/101 Kühlwasser"})json"
    "\n"
    R"({"id": "Fall ü"})"
    "\n");
const QByteArray csv_rows = QByteArray(
    "unit,combo_fluid,temp,entry_roughness,combo1,first_entry,combo2,second_entry,length,hazen_combo,hazen_combo1,"
    "hazen_first_entry,hazen_combo2,hazen_second_entry,hazen_length,standard,schedule,pressure_Pa,elevation_change_m,fittings,id\n"
    "I-P,Ethanol,68.,.002,Flow Rate (gpm),40,Velocity (fpm),300,250,PVC,Diameter (in),2,Flow Rate (gpm),40,250,ASME B36.10M,80,"
    "300000,4.5,elbow_90_standard*6; k=0.35*2,P/101 Kühlwasser\n"
    "Metric,Water,20,0.0015,Diameter (mm),50,Flow Rate (l/s),1,1,PVC,Diameter (mm),50,Flow Rate (l/s),1,1,ASME B36.10M,40,"
    "101325,0,,Fall ü\n");

class CaseFiles : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // A folder beyond ASCII, as users name them.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromUtf8("Fälle ٧")));
    files = {write("pump.brivant", pump_line()), write(QString::fromUtf8("Fall ü.brivant"), {})};
  }

  QString write(const QString& name, const cases::case_document& c) const {
    QString path = folder.filePath(QString::fromUtf8("Fälle ٧/") + name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(cases::case_file_text(c, "Brivant 1.0.4")));
    return path;
  }

  QTemporaryDir folder;
  QStringList files;
};

TEST_F(CaseFiles, AreAnsweredExactlyAsTheSameLines) {
  const tool_run from_files = pipe_calc(files);
  const tool_run from_lines = pipe_calc({}, json_lines);
  EXPECT_EQ(from_files.status, 0) << from_files.errors.toStdString();
  EXPECT_FALSE(from_files.answers.contains("\"error\"")) << from_files.answers.toStdString();
  EXPECT_EQ(from_files.answers.count('\n'), 2);
  EXPECT_EQ(from_files.answers, from_lines.answers);
}

TEST_F(CaseFiles, AreAnsweredExactlyAsTheSameRowsInCsv) {
  const tool_run from_files = pipe_calc(QStringList{"--csv"} + files);
  const tool_run from_rows = pipe_calc({"--csv"}, csv_rows);
  EXPECT_EQ(from_files.status, 0) << from_files.errors.toStdString();
  EXPECT_EQ(from_files.answers.count('\n'), 3);
  EXPECT_EQ(from_files.answers, from_rows.answers);
}

TEST_F(CaseFiles, HaveCalcSheetsNamedByTheirReferenceOrFile) {
  const QString sheets = folder.filePath("sheets");
  const tool_run run = pipe_calc(QStringList{"--sheet", sheets} + files);
  EXPECT_EQ(run.status, 0) << run.errors.toStdString();
  EXPECT_EQ(QDir(sheets).entryList(QDir::Files, QDir::Name),
            (QStringList{QString::fromUtf8("Fall ü.pdf"), QString::fromUtf8("P_101 Kühlwasser.pdf")}));
}

TEST_F(CaseFiles, OneThatIsNoCaseIsNamedAndNothingIsAnswered) {
  const QString bad = folder.filePath("notes.brivant");
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"format": "brivant-case", "format_version": 3})");
  file.close();
  const tool_run run = pipe_calc({files[0], bad, folder.filePath("gone.brivant")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.answers.isEmpty());
  EXPECT_TRUE(run.errors.contains(bad + "\": it was written in case-file format version 3")) << run.errors.toStdString();
  EXPECT_TRUE(run.errors.contains(folder.filePath("gone.brivant") + "\" could not be opened")) << run.errors.toStdString();
}

// A case saved with a standard other than ASME B36.10M (copper, type L) answers as
// the line with that standard, and --cases writes a line's standard into its case
// file. Before, pipe-calc refused the file: "schedule": "L" is not a schedule of
// ASME B36.10M, a line having no "standard".
TEST_F(CaseFiles, WithAnotherPipeStandardAreAnsweredAsTheLine) {
  cases::case_document copper;
  copper.reference = "copper";
  copper.form.combo1 = "Flow Rate (l/s)";
  copper.form.first_entry = "1";
  copper.form.combo2 = "Velocity (m/s)";
  copper.form.second_entry = "1.5";
  copper.standard = "ASTM B88";
  copper.schedule = "L";
  const tool_run from_file = pipe_calc({write("copper.brivant", copper)});
  const QByteArray line =
      R"json({"combo1": "Flow Rate (l/s)", "first_entry": "1", "combo2": "Velocity (m/s)", "second_entry": "1.5", "standard": "ASTM B88", "schedule": "L", "id": "copper"})json"
      "\n";
  const tool_run from_line = pipe_calc({}, line);
  EXPECT_EQ(from_file.status, 0) << from_file.errors.toStdString();
  EXPECT_TRUE(from_file.answers.contains(R"("standard_size":{"schedule":"L")")) << from_file.answers.toStdString();
  EXPECT_EQ(from_file.answers, from_line.answers);
  EXPECT_EQ(pipe_calc({"--csv", folder.filePath(QString::fromUtf8("Fälle ٧/copper.brivant"))}).status, 0);

  const QString written = folder.filePath("written");
  ASSERT_EQ(pipe_calc({"--cases", written}, line).status, 0);
  const QString file = QDir(written).filePath("copper.brivant");
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const cases::case_document read = cases::case_of_file_text(saved.readAll().toStdString(), "copper.brivant");
  EXPECT_EQ(read.standard, "ASTM B88");
  EXPECT_EQ(read.schedule, "L");
  EXPECT_EQ(pipe_calc({file}).answers, from_line.answers);

  // --standard is the run's: the case is written in the standard it was answered in.
  const QString chosen = folder.filePath("chosen");
  const tool_run in_pe = pipe_calc({"--cases", chosen, "--standard", "ISO 4427 PE100"}, line);
  ASSERT_EQ(in_pe.status, 0) << in_pe.errors.toStdString();
  QFile pe(QDir(chosen).filePath("copper.brivant"));
  ASSERT_TRUE(pe.open(QIODevice::ReadOnly));
  const cases::case_document pe_case = cases::case_of_file_text(pe.readAll().toStdString(), "copper.brivant");
  EXPECT_EQ(pe_case.standard, "ISO 4427 PE100");
  EXPECT_EQ(pe_case.schedule, "SDR 11");
  EXPECT_EQ(pipe_calc({pe.fileName()}).answers, in_pe.answers);
}

// pipe-calc --cases FOLDER: the cases the lines make answer as the lines do.
TEST(CasesFolder, HoldsCasesThatAnswerAsTheirLines) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray lines = QByteArray(
      R"json({"id": "P/101 Kühlwasser", "combo1": "Velocity (m/s)", "first_entry": "1.5", "combo2": "Pressure Drop (m)", "second_entry": "5.", "length": "120", "pressure_Pa": 250000, "elevation_change_m": -3, "fittings": "elbow_90_long_radius*4; k=1.5"})json"
      "\n"
      R"json({"unit": "I-P", "temp": "104", "entry_roughness": "0.0394", "schedule": "10"})json"
      "\n");
  const QString cases = folder.filePath(QString::fromUtf8("Fälle"));
  const tool_run written = pipe_calc({"--cases", cases}, lines);
  ASSERT_EQ(written.status, 0) << written.errors.toStdString();
  const QStringList files = QDir(cases).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(files, (QStringList{QString::fromUtf8("P_101 Kühlwasser.brivant"), "line-000002.brivant"}));
  const tool_run from_cases =
      pipe_calc({QDir(cases).filePath(files[0]), QDir(cases).filePath(files[1])});
  EXPECT_EQ(from_cases.status, 0) << from_cases.errors.toStdString();
  EXPECT_EQ(from_cases.answers, written.answers);

  // Written again: kept, and said, unless --force; a line in domain terms has no form.
  QFile first(QDir(cases).filePath(files[0]));
  ASSERT_TRUE(first.open(QIODevice::WriteOnly));
  first.write("kept");
  first.close();
  const tool_run again = pipe_calc({"--cases", cases},
                                   lines + R"json({"diameter_m": 0.05, "flow_rate_m3_s": 0.001})json" "\n");
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(again.errors.contains("line 1: no case file: ") && again.errors.contains("exists (--force replaces it)"))
      << again.errors.toStdString();
  EXPECT_TRUE(again.errors.contains("line 3: no case file: \"diameter_m\"")) << again.errors.toStdString();
  QFile kept(QDir(cases).filePath(files[0]));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("kept"));
  kept.close();
  EXPECT_EQ(pipe_calc({"--cases", cases, "--force"}, lines).status, 0);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_TRUE(kept.readAll().startsWith("{\n  \"format\": \"brivant-case\""));
}

// A form line with a pump (its curve, a suction line as built): its case file
// holds the pump, and answers with the pump's block as the line does, in JSON
// Lines and in CSV.
TEST(CasesFolder, HoldsThePump) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray line = QByteArray(
      R"json({"id": "P-9", "combo1": "Diameter (mm)", "first_entry": "80", "combo2": "Flow Rate (l/s)", "second_entry": "6", "length": "200", "elevation_change_m": 12, "pump_efficiency": 0.68, "service_margin": 1.1, "delivery_pressure_Pa": 200000, "npsh_required_m": 3, "suction_length_m": 8, "suction_fittings": "gate_valve; elbow_90_standard*2", "pump_design_flow_m3_s": 0.006, "pump_design_head_m": 30})json"
      "\n");
  const QString cases = folder.filePath("cases");
  const tool_run written = pipe_calc({"--cases", cases}, line);
  ASSERT_EQ(written.status, 0) << written.errors.toStdString();
  ASSERT_TRUE(written.answers.contains("\"pump\":{\"total_head_m\":")) << written.answers.toStdString();
  const QString file = QDir(cases).filePath("P-9.brivant");
  QFile text(file);
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  const auto document = cases::case_of_file_text(text.readAll().toStdString(), "P-9.brivant");
  ASSERT_TRUE(document.pump && document.pump->suction && document.pump->curve);
  EXPECT_EQ(document.pump->efficiency, 0.68);
  EXPECT_EQ(document.pump->suction->fittings.size(), 2U);
  const tool_run from_case = pipe_calc({file});
  EXPECT_EQ(from_case.status, 0) << from_case.errors.toStdString();
  EXPECT_EQ(from_case.answers, written.answers);
  const tool_run as_csv = pipe_calc({"--csv", file});
  EXPECT_EQ(as_csv.status, 0) << as_csv.errors.toStdString();
  EXPECT_TRUE(as_csv.answers.contains("pump_total_head_m")) << as_csv.answers.toStdString();
  EXPECT_EQ(as_csv.answers.count("No pump"), 0) << as_csv.answers.toStdString();
}

// The same from CSV rows: a remark column passed by, a blank row skipped and
// not counted, the fittings as the cell writes them.
TEST(CasesFolder, HoldsTheCasesOfCsvRows) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray rows =
      "remark,id,combo1,first_entry,combo2,second_entry,length,fittings\n"
      "pump,P-7,Velocity (m/s),1.5,Pressure Drop (m),5.,120,elbow_90_long_radius*4; k=1.5\n"
      "\n"
      "drain,,Diameter (mm),65,Flow Rate (l/s),4,100,\n";
  const QByteArray lines = QByteArray(
      R"json({"combo1": "Velocity (m/s)", "first_entry": "1.5", "combo2": "Pressure Drop (m)", "second_entry": "5.", "length": "120", "fittings": "elbow_90_long_radius*4; k=1.5"})json"
      "\n"
      R"json({"combo1": "Diameter (mm)", "first_entry": "65", "combo2": "Flow Rate (l/s)", "second_entry": "4", "length": "100"})json"
      "\n");
  const QString cases = folder.filePath("cases");
  const tool_run written = pipe_calc({"--csv", "--cases", cases}, rows);
  ASSERT_EQ(written.status, 0) << written.errors.toStdString();
  ASSERT_EQ(QDir(cases).entryList(QDir::Files, QDir::Name), (QStringList{"P-7.brivant", "line-000002.brivant"}));
  const tool_run from_cases =
      pipe_calc({QDir(cases).filePath("P-7.brivant"), QDir(cases).filePath("line-000002.brivant")});
  EXPECT_EQ(from_cases.status, 0) << from_cases.errors.toStdString();
  EXPECT_EQ(from_cases.answers, pipe_calc({}, lines).answers);
}

}  // namespace
}  // namespace brivant::batch

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
