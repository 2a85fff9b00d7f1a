// Reading the version document: only "brivant" -> "version" and "url" count.
#include "update/version_document.h"

#include <gtest/gtest.h>

#include <string>

namespace brivant::update {
namespace {

TEST(VersionDocument, ReadsBothTextsAsWrittenAndIgnoresTheRest) {
  const auto document = read_version_document(
      R"({"other": 1, "brivant": {"notes": "x", "version": "v1.0.5", "url": "https://example.com/u.zip"}})");
  EXPECT_EQ(document.version, "v1.0.5");
  EXPECT_EQ(document.url, "https://example.com/u.zip");
}

struct faulty_document {
  const char* name;
  const char* json;
  const char* message;
};

class VersionDocumentFault : public ::testing::TestWithParam<faulty_document> {};

TEST_P(VersionDocumentFault, FailsWithAReadableMessage) {
  try {
    read_version_document(GetParam().json);
    FAIL() << "accepted";
  } catch (const document_error& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    VersionDocument, VersionDocumentFault,
    ::testing::Values(
        faulty_document{"not_json", "<html>502</html>", "the version document is not JSON"},
        faulty_document{"empty", "", "the version document is not JSON"},
        faulty_document{"top_level_array", R"([{"brivant": {}}])", "the version document is not a JSON object"},
        faulty_document{"no_entry", R"({"Brivant": {"version": "1.0.5", "url": "u"}})",
                        "the version document has no entry \"brivant\""},
        faulty_document{"entry_not_object", R"({"brivant": "1.0.5"})", "the version document has no entry \"brivant\""},
        faulty_document{"no_version", R"({"brivant": {"url": "u"}})", "the version document has no \"version\""},
        faulty_document{"no_url", R"({"brivant": {"version": "1.0.5"}})", "the version document has no \"url\""},
        faulty_document{"key_case_differs", R"({"brivant": {"version": "1.0.5", "URL": "u"}})",
                        "the version document has no \"url\""},
        faulty_document{"version_a_number", R"({"brivant": {"version": 1.05, "url": "u"}})",
                        "\"version\" in the version document is not a text"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brivant::update
