// The bridge between the international resources and the value conversions: the date, time
// and number conventions of a VSK_LOCALE and of the "VSK_DAY", "VSK_MONTH" and "VSK_TIME"
// message tables, as the plain values that intl/date_pattern.hpp and intl/bignum_text.hpp
// take.
//
// The conventions view the locale's and the tables' texts without copying them: they are
// valid while the locale and tables are held and unchanged. Acquiring and releasing locales
// and tables is the value classes' job (intl/utime.hpp, intl/bignum.hpp).
#pragma once

#include "intl/bignum_text.hpp"
#include "intl/date_pattern.hpp"

struct VSK_LOCALE_DATA;
class VSK_LANGUAGE;

namespace vesk::intl {

// Any table may be null; its names are then empty (and match nothing).
datetime::DateConventions DateConventionsOf(const VSK_LOCALE_DATA& locale,
                                            const VSK_LANGUAGE* dayNames,
                                            const VSK_LANGUAGE* monthNames,
                                            const VSK_LANGUAGE* timeWords);

decimal::NumberConventions NumberConventionsOf(const VSK_LOCALE_DATA& locale);

} // namespace vesk::intl
