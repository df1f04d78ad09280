/*
 * Gives a day-only value its text and packed forms by passing the work to ImportDate, ExportDate,
 * PackDate and UnpackDate, and keeps the result as the base class's moment. The text operations
 * first fetch the locale's conventions and give up without them. A constructor that imports leaves
 * the value blank unless the import answers DATE_OK.
 */
#include "intl/date.hpp"

using vesk::datetime::Moment;

VSK_DATE::VSK_DATE() {
    milliseconds = 0;
}

VSK_DATE::VSK_DATE(int year, int month, int day) {
    Set(year, month, day);
}

VSK_DATE::VSK_DATE(const char* text, int flags) {
    if (Import(text, flags) != DATE_OK)
        SetMoment(Moment{});
}

VSK_DATE::VSK_DATE(std::uint16_t packedDate) {
    if (Import(packedDate) != DATE_OK)
        SetMoment(Moment{});
}

void VSK_DATE::Set(int year, int month, int day) {
    VSK_UTIME::Set(year, month, day, 0, 0, 0, 0);
}

int VSK_DATE::Import(const char* text, int flags) {
    vesk::datetime::DateConventions conventions;
    if (!Conventions(&conventions))
        return DATE_INVALID;
    Moment today = Now(CalendarReform());
    Moment moment = MomentValue();
    int century = centuryBase;
    int result = vesk::datetime::ImportDate(&moment, &century, text, flags, conventions, today);
    // The century base is kept whatever the result. The moment is stored for every result but
    // DATE_INVALID, so an ambiguous month still changes the value.
    centuryBase = century;
    if (result != DATE_INVALID)
        SetMoment(moment);
    return result;
}

int VSK_DATE::Import(std::uint16_t packedDate) {
    if (packedDate == vesk::calendar::PACKED_BLANK) {
        SetMoment(Moment{});
        return DATE_OK;
    }
    vesk::calendar::CivilDate date;
    if (!vesk::calendar::UnpackDate(packedDate, &date))
        return DATE_INVALID;
    Set(date.year, date.month, date.day);
    return DATE_OK;
}

int VSK_DATE::Export(char* text, int flags) {
    vesk::datetime::DateConventions conventions;
    if (!Conventions(&conventions)) {
        text[0] = '\0';
        return -1;
    }
    return vesk::datetime::ExportDate(MomentValue(), flags, conventions, text);
}

int VSK_DATE::Export(std::uint16_t* packedDate) const {
    *packedDate = vesk::calendar::PACKED_BLANK;
    // PackDate writes only when it succeeds, so the blank mark set above stays for a blank or
    // unpackable date.
    if (IsBlank())
        return DATE_OK;
    return vesk::calendar::PackDate(Year(), Month(), Day(), packedDate) ? DATE_OK : DATE_INVALID;
}
