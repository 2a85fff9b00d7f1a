#pragma once
// The version document on the maker's server: one JSON object whose member
// "brivant" holds this program's "version" (a PEP 440 text) and "url" (the address
// of the update archive). Other members are ignored; key names match exactly.
#include <stdexcept>
#include <string>
#include <string_view>

namespace brivant::update {

class document_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct version_document {
  std::string version;  // exactly as the document writes it, for showing to the user
  std::string url;
};

// Throws document_error when the text is not JSON or either key is missing or not
// a string.
version_document read_version_document(std::string_view json_text);

}  // namespace brivant::update
