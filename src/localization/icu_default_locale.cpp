/*
 * Triggers ICU's lazy lookup of the default locale and discards the answer.
 */
#include "localization/icu_default_locale.h"

#include <unicode/uloc.h>

namespace tavlen {

void SettleIcuDefaultLocale() { uloc_getDefault(); }

}  // namespace tavlen
