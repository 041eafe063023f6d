/*
 * Marks each pad name listed by the content as bought by saving 1 under it.
 */
#include "tests/support/bought_salon.h"

#include "content/salon_chain.h"

namespace salon_test {

void WriteBoughtSalon(engine::Preferences& prefs) {
  for (const std::string& name : content::PadChainSaveNames()) prefs.WriteInt(name, 1);
}

}  // namespace salon_test
