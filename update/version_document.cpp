#include "update/version_document.h"

#include <nlohmann/json.hpp>

namespace brivant::update {
namespace {

std::string text_at(const nlohmann::json& entry, const char* key) {
  const auto member = entry.find(key);
  if (member == entry.end()) throw document_error(std::string("the version document has no \"") + key + "\"");
  if (!member->is_string()) throw document_error(std::string("\"") + key + "\" in the version document is not a text");
  return member->get<std::string>();
}

}  // namespace

version_document read_version_document(std::string_view json_text) {
  const auto document = nlohmann::json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) throw document_error("the version document is not JSON");
  if (!document.is_object()) throw document_error("the version document is not a JSON object");
  const auto entry = document.find("brivant");
  if (entry == document.end() || !entry->is_object())
    throw document_error("the version document has no entry \"brivant\"");
  version_document result;
  result.version = text_at(*entry, "version");
  result.url = text_at(*entry, "url");
  return result;
}

}  // namespace brivant::update
