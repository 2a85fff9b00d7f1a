#include "update/settings.h"

namespace brivant::update {

update_settings update_settings::defaults() {
  update_settings settings;
  settings.server = BRIVANT_UPDATE_SERVER;
  settings.publisher_key = BRIVANT_PUBLISHER_KEY;
  settings.ca_bundle = BRIVANT_UPDATE_CA_BUNDLE;
  return settings;
}

}  // namespace brivant::update
