// UIW_DATE and UIW_TIME, the date and time fields: a VSK_DATE or VSK_TIME behind the text,
// read and written by the date or time flags under the current locale, stored in the neutral
// "dgn" form. Validation, stepping and the record are the value field's (value_field.hpp);
// this module says how a date or time is read, written and moved.
#pragma once

#include "controls/value_field.hpp"
#include "intl/date.hpp"
#include "intl/time.hpp"

// Record: the UIW_STRING fields (the text in the neutral form: year-month-day), fieldFlags
// (16-bit unsigned, the date flags), range (string).
class UIW_DATE : public UI_VALUE_FIELD<VSK_DATE> {
public:
    static const char _className[];

    // A null value starts at today; with OF_STATIC_TEXT a given value is the caller's.
    UIW_DATE(int left, int top, int width, VSK_DATE* valueGiven, const char* rangeGiven = nullptr,
             std::uint16_t dateFlags = 0, std::uint16_t objectFlags = OF_FRAMED,
             UI_USER_FUNCTION userFunction = nullptr);
    UIW_DATE(const char* name, VSK_STORAGE_READ_ONLY* storage, VSK_STORAGE_OBJECT_READ_ONLY* stream,
             UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_DATE(name, storage, stream, objects, users);
    }
    const char* TypeName() const override { return _className; }
    UI_CREATOR CreatorFunction() const override { return New; }

protected:
    int ImportValue(VSK_DATE& target, const char* source, int importFlags, bool neutral) override;
    std::string ExportValue(VSK_DATE& source, int exportFlags, bool neutral) override;
    // By days.
    void MoveValue(VSK_DATE& target, std::int64_t count) override;
    const VALUE_FIELD_CODES& Codes() const override;
    int FieldClassNumber() const override { return ID_DATE; }
    int StoredFlags() const override { return 0; }
    int OldRangeFlags() const override { return DATE_ORDER_MDY | DATE_TWO_DIGIT_YEAR; }
    bool KeepsValueOnLoad() const override { return fieldFlags & DATE_TODAY_WHEN_EMPTY; }
    bool ValueIsBlank(const VSK_DATE& date) const override { return date.IsBlank(); }
};

// Record: as UIW_DATE, the text as hour:minute (seconds are not kept), the time flags.
class UIW_TIME : public UI_VALUE_FIELD<VSK_TIME> {
public:
    static const char _className[];

    // A null value starts at now; with OF_STATIC_TEXT a given value is the caller's.
    UIW_TIME(int left, int top, int width, VSK_TIME* valueGiven, const char* rangeGiven = nullptr,
             std::uint16_t timeFlags = 0, std::uint16_t objectFlags = OF_FRAMED,
             UI_USER_FUNCTION userFunction = nullptr);
    UIW_TIME(const char* name, VSK_STORAGE_READ_ONLY* storage, VSK_STORAGE_OBJECT_READ_ONLY* stream,
             UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_TIME(name, storage, stream, objects, users);
    }
    const char* TypeName() const override { return _className; }
    UI_CREATOR CreatorFunction() const override { return New; }

protected:
    int ImportValue(VSK_TIME& target, const char* source, int importFlags, bool neutral) override;
    std::string ExportValue(VSK_TIME& source, int exportFlags, bool neutral) override;
    // By the smallest part shown (hundredths, seconds, minutes or hours), around midnight.
    void MoveValue(VSK_TIME& target, std::int64_t count) override;
    const VALUE_FIELD_CODES& Codes() const override;
    int FieldClassNumber() const override { return ID_TIME; }
    int StoredFlags() const override { return 0; }
    int OldRangeFlags() const override { return TIME_WITH_SECONDS | TIME_WITH_HUNDREDTHS; }
    bool KeepsValueOnLoad() const override { return fieldFlags & TIME_NOW_WHEN_EMPTY; }
};
