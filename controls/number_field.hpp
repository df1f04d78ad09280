// UIW_INTEGER, UIW_REAL and UIW_BIGNUM, the number fields: a 32-bit integer, a double or a
// VSK_BIGNUM behind the text. Integers and reals are written plainly (no locale) and stored as
// shown; big numbers follow the locale and are stored in the neutral "dgn" form. Validation,
// stepping and the record are the value field's (value_field.hpp); this module says how each
// number is read, written and moved.
#pragma once

#include "controls/value_field.hpp"
#include "intl/bignum.hpp"

// Record (all three): the UIW_STRING fields, fieldFlags (16-bit unsigned), range (string).
class UIW_INTEGER : public UI_VALUE_FIELD<std::int32_t> {
public:
    static const char _className[];

    // A null value starts at 0; with OF_STATIC_TEXT a given value is the caller's.
    UIW_INTEGER(int left, int top, int width, std::int32_t* valueGiven,
                const char* rangeGiven = nullptr, std::uint16_t numberFlags = 0,
                std::uint16_t objectFlags = OF_FRAMED, UI_USER_FUNCTION userFunction = nullptr);
    UIW_INTEGER(const char* name, VSK_STORAGE_READ_ONLY* storage,
                VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_INTEGER(name, storage, stream, objects, users);
    }
    const char* TypeName() const override { return _className; }
    UI_CREATOR CreatorFunction() const override { return New; }

protected:
    // Never invalid: what cannot be read is 0, and beyond the 32-bit range saturates.
    int ImportValue(std::int32_t& target, const char* source, int, bool) override;
    std::string ExportValue(std::int32_t& source, int, bool) override;
    void MoveValue(std::int32_t& target, std::int64_t count) override;
    const VALUE_FIELD_CODES& Codes() const override;
    int FieldClassNumber() const override { return ID_INTEGER; }
    int FamilyClassNumber() const override { return ID_NUMBER; }
};

// fieldFlags: NUMBER_EXPONENT, and a high byte n for n significant digits.
class UIW_REAL : public UI_VALUE_FIELD<double> {
public:
    static const char _className[];

    UIW_REAL(int left, int top, int width, double* valueGiven, const char* rangeGiven = nullptr,
             std::uint16_t realFlags = 0, std::uint16_t objectFlags = OF_FRAMED,
             UI_USER_FUNCTION userFunction = nullptr);
    UIW_REAL(const char* name, VSK_STORAGE_READ_ONLY* storage, VSK_STORAGE_OBJECT_READ_ONLY* stream,
             UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_REAL(name, storage, stream, objects, users);
    }
    const char* TypeName() const override { return _className; }
    UI_CREATOR CreatorFunction() const override { return New; }

protected:
    // As the standard conversion reads it; no number is 0.
    int ImportValue(double& target, const char* source, int, bool) override;
    std::string ExportValue(double& source, int exportFlags, bool) override;
    void MoveValue(double& target, std::int64_t count) override;
    const VALUE_FIELD_CODES& Codes() const override;
    int FieldClassNumber() const override { return ID_REAL; }
    int FamilyClassNumber() const override { return ID_NUMBER; }
};

// fieldFlags: the export flags of VSK_BIGNUM.
class UIW_BIGNUM : public UI_VALUE_FIELD<VSK_BIGNUM> {
public:
    static const char _className[];

    UIW_BIGNUM(int left, int top, int width, VSK_BIGNUM* valueGiven,
               const char* rangeGiven = nullptr, std::uint16_t exportFlags = 0,
               std::uint16_t objectFlags = OF_FRAMED, UI_USER_FUNCTION userFunction = nullptr);
    UIW_BIGNUM(const char* name, VSK_STORAGE_READ_ONLY* storage,
               VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_BIGNUM(name, storage, stream, objects, users);
    }
    const char* TypeName() const override { return _className; }
    UI_CREATOR CreatorFunction() const override { return New; }

protected:
    // More than 30 integer digits is invalid (1).
    int ImportValue(VSK_BIGNUM& target, const char* source, int, bool neutral) override;
    std::string ExportValue(VSK_BIGNUM& source, int exportFlags, bool neutral) override;
    void MoveValue(VSK_BIGNUM& target, std::int64_t count) override;
    const VALUE_FIELD_CODES& Codes() const override;
    int FieldClassNumber() const override { return ID_BIGNUM; }
    int FamilyClassNumber() const override { return ID_NUMBER; }
    // Eight fraction digits, no grouping.
    int StoredFlags() const override { return 0x0900; }
};
