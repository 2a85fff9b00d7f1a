#include "update/pep440.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace brivant::update::pep440 {
namespace {

// PEP 440, Appendix B ("Parsing version strings with regular expressions"): the
// pattern that accepts every version PEP 440 can normalise. Groups:
// 1 epoch, 2 release, 3 pre label, 4 pre number, 5 post number in the "-N" form,
// 6 post label, 7 post number, 8 dev label, 9 dev number, 10 local label.
const std::regex& version_pattern() {
  static const std::regex pattern(
      R"(^\s*v?)"
      R"((?:([0-9]+)!)?)"
      R"(([0-9]+(?:\.[0-9]+)*))"
      R"((?:[-_.]?(alpha|a|beta|b|preview|pre|c|rc)[-_.]?([0-9]+)?)?)"
      R"((?:-([0-9]+)|[-_.]?(post|rev|r)[-_.]?([0-9]+)?)?)"
      R"((?:[-_.]?(dev)[-_.]?([0-9]+)?)?)"
      R"((?:\+([a-z0-9]+(?:[-_.][a-z0-9]+)*))?)"
      R"(\s*$)",
      std::regex::ECMAScript | std::regex::icase);
  return pattern;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// "Integer Normalization": leading zeros carry no meaning; an omitted number is 0
// ("Implicit pre-release number", "Implicit post release number", "Implicit
// development release number").
std::string without_leading_zeros(const std::string& digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

std::string number_of(const std::ssub_match& digits) {
  return digits.matched ? without_leading_zeros(digits.str()) : "0";
}

bool is_number(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Numbers without leading zeros: the longer is larger, equal lengths compare by digit.
std::strong_ordering compare_numbers(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() <=> b.size();
  return a.compare(b) <=> 0;
}

// "Pre-release spelling": alpha is a, beta is b, and c, pre and preview are rc.
std::string pre_label_of(const std::string& spelled) {
  std::string label = lower(spelled);
  if (label == "alpha") return "a";
  if (label == "beta") return "b";
  if (label == "c" || label == "pre" || label == "preview") return "rc";
  return label;
}

int pre_label_rank(const std::string& label) { return label == "a" ? 0 : label == "b" ? 1 : 2; }

// "Local version identifiers": segments that are numbers compare as numbers and
// come after segments with letters, which compare as lower-case texts; a label
// that is a leading part of a longer one comes first.
std::strong_ordering compare_local(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const bool a_number = is_number(a[i]);
    const bool b_number = is_number(b[i]);
    std::strong_ordering order = std::strong_ordering::equal;
    if (a_number != b_number) order = a_number <=> b_number;
    else if (a_number) order = compare_numbers(without_leading_zeros(a[i]), without_leading_zeros(b[i]));
    else order = a[i].compare(b[i]) <=> 0;
    if (order != 0) return order;
  }
  return a.size() <=> b.size();
}

// "Release segment": trailing zeros do not count, 1.0 equals 1.0.0.
std::strong_ordering compare_releases(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const auto order = compare_numbers(i < a.size() ? a[i] : "0", i < b.size() ? b[i] : "0");
    if (order != 0) return order;
  }
  return std::strong_ordering::equal;
}

}  // namespace

version version::parse(std::string_view text) {
  const std::string input(text);
  std::smatch m;
  if (!std::regex_match(input, m, version_pattern()))
    throw invalid_version("\"" + input + "\" is not a version number after PEP 440");

  version v;
  if (m[1].matched) v.epoch_ = number_of(m[1]);
  const std::string release = m[2].str();
  for (std::size_t start = 0;;) {
    const auto dot = release.find('.', start);
    v.release_.push_back(without_leading_zeros(release.substr(start, dot - start)));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (m[3].matched) v.pre_ = pre_release{pre_label_of(m[3].str()), number_of(m[4])};
  if (m[5].matched) v.post_ = number_of(m[5]);
  else if (m[6].matched) v.post_ = number_of(m[7]);
  if (m[8].matched) v.dev_ = number_of(m[9]);
  if (m[10].matched) {
    // "Local version segments": "-" and "_" separate like ".".
    const std::string local = lower(m[10].str());
    std::size_t start = 0;
    for (std::size_t i = 0; i <= local.size(); ++i) {
      if (i == local.size() || local[i] == '.' || local[i] == '-' || local[i] == '_') {
        v.local_.push_back(local.substr(start, i - start));
        start = i + 1;
      }
    }
  }
  return v;
}

std::string version::normalized() const {
  std::string text = epoch_ == "0" ? "" : epoch_ + "!";
  for (std::size_t i = 0; i < release_.size(); ++i) text += (i ? "." : "") + release_[i];
  if (pre_) text += pre_->label + pre_->n;
  if (post_) text += ".post" + *post_;
  if (dev_) text += ".dev" + *dev_;
  for (std::size_t i = 0; i < local_.size(); ++i) text += (i ? "." : "+") + local_[i];
  return text;
}

// PEP 440, "Summary of permitted suffixes and relative ordering", as the reference
// implementation (packaging.version) keys it: within one release, a developmental
// release without pre or post part comes before every pre-release; pre-releases
// (a < b < rc, then by number) before the release; post-releases after it; a dev
// release before the release it is for; a local label after the public version.
std::strong_ordering operator<=>(const version& a, const version& b) {
  if (const auto o = compare_numbers(a.epoch_, b.epoch_); o != 0) return o;
  if (const auto o = compare_releases(a.release_, b.release_); o != 0) return o;

  const auto pre_rank = [](const version& v) { return v.pre_ ? 1 : (!v.post_ && v.dev_) ? 0 : 2; };
  if (const auto o = pre_rank(a) <=> pre_rank(b); o != 0) return o;
  if (a.pre_ && b.pre_) {
    if (const auto o = pre_label_rank(a.pre_->label) <=> pre_label_rank(b.pre_->label); o != 0) return o;
    if (const auto o = compare_numbers(a.pre_->n, b.pre_->n); o != 0) return o;
  }

  if (const auto o = a.post_.has_value() <=> b.post_.has_value(); o != 0) return o;
  if (a.post_ && b.post_)
    if (const auto o = compare_numbers(*a.post_, *b.post_); o != 0) return o;

  if (const auto o = b.dev_.has_value() <=> a.dev_.has_value(); o != 0) return o;  // no dev part sorts last
  if (a.dev_ && b.dev_)
    if (const auto o = compare_numbers(*a.dev_, *b.dev_); o != 0) return o;

  if (const auto o = !a.local_.empty() <=> !b.local_.empty(); o != 0) return o;
  return compare_local(a.local_, b.local_);
}

}  // namespace brivant::update::pep440
