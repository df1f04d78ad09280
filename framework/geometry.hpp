// The geometry manager and its three constraints. A UI_GEOMETRY_MANAGER sits in a window's
// support list and holds constraints, each bound to one object of the window by its object
// number; applying them moves or resizes the objects' stored regions (in pixels by then):
// UI_ATTACHMENT keeps an edge at a distance from the window or another object,
// UI_DIMENSION_CONSTRAINT bounds a width or height, UI_RELATIVE_CONSTRAINT keeps an edge or a
// centre at a fraction of the window.
//
// Placing the objects afterwards is the window's job (window.hpp); editing constraints is the
// designer's.
#pragma once

#include "framework/window.hpp"

class UI_GEOMETRY_MANAGER;
class UI_LAYOUT_CONSTRAINT;

using UI_CONSTRAINT_CREATOR = UI_LAYOUT_CONSTRAINT* (*)(const char* name,
                                                        VSK_STORAGE_READ_ONLY* storage,
                                                        VSK_STORAGE_OBJECT_READ_ONLY* stream,
                                                        UI_ITEM* objects, UI_ITEM* users);

// Attachment flags; the relative constraint uses the same six and adds the two centres.
constexpr std::uint16_t AT_LEFT = 0x0001;
constexpr std::uint16_t AT_TOP = 0x0002;
constexpr std::uint16_t AT_RIGHT = 0x0004;
constexpr std::uint16_t AT_BOTTOM = 0x0008;
constexpr std::uint16_t AT_OPPOSITE = 0x0010;
constexpr std::uint16_t AT_STRETCH = 0x0020;
constexpr std::uint16_t RC_CENTER_X = 0x0100;
constexpr std::uint16_t RC_CENTER_Y = 0x0200;
constexpr std::uint16_t DM_HEIGHT = 0x0001;
constexpr std::uint16_t DM_WIDTH = 0x0002;

// Constraint requests.
constexpr int Q_GET_TARGET = 510;
constexpr int Q_SET_TARGET = 511;
constexpr int Q_GET_TARGET_NUMBER = 512;
constexpr int Q_SET_TARGET_NUMBER = 513;
constexpr int Q_GET_REFERENCE = 520;
constexpr int Q_SET_REFERENCE = 521;
constexpr int Q_GET_OFFSET = 522;
constexpr int Q_SET_OFFSET = 523;
constexpr int Q_GET_MAXIMUM = 530;
constexpr int Q_SET_MAXIMUM = 531;
constexpr int Q_GET_MINIMUM = 532;
constexpr int Q_SET_MINIMUM = 533;
constexpr int Q_GET_NUMERATOR = 540;
constexpr int Q_SET_NUMERATOR = 541;
constexpr int Q_GET_DENOMINATOR = 542;
constexpr int Q_SET_DENOMINATOR = 543;

// ---- the constraint base

class UI_LAYOUT_CONSTRAINT : public UI_ELEMENT {
public:
    explicit UI_LAYOUT_CONSTRAINT(UI_WINDOW_OBJECT* constrained = nullptr);
    ~UI_LAYOUT_CONSTRAINT() override = default;

    const char* TypeName() const override { return nullptr; }
    void* Query(int request, void* data, int classNumberWanted) override;
    virtual void Apply() {}
    // Reads the record; false when a field could not be read or is out of range.
    virtual bool LoadRecord(VSK_STORAGE_OBJECT_READ_ONLY* stream);
    virtual int StoreRecord(VSK_STORAGE_OBJECT* stream);
    virtual UI_CONSTRAINT_CREATOR CreatorFunction() const { return nullptr; }

    // The manager's window no longer holds `object` (null: any object): pointers to it are
    // cleared; the numbers stay, so a later initialization may find the object again.
    virtual void Forget(const UI_WINDOW_OBJECT* object);

    UI_LAYOUT_CONSTRAINT* Next() const {
        return static_cast<UI_LAYOUT_CONSTRAINT*>(UI_ELEMENT::Next());
    }

    UI_WINDOW_OBJECT* target = nullptr;
    std::uint16_t targetNumber = 0;
    std::int16_t constraintClass = ID_LAYOUT_CONSTRAINT;
    UI_GEOMETRY_MANAGER* manager = nullptr;
    // Set by a loading constructor whose record could not be read whole.
    bool readError = false;

protected:
    // The object with number `number` in the manager's window, or null.
    UI_WINDOW_OBJECT* FindByNumber(std::uint16_t number) const;
    // `cells` of the target's unit in pixels along x or y.
    std::int32_t ToPixels(std::int32_t cells, bool xAxis) const;
};

// ---- the three constraints

class UI_ATTACHMENT : public UI_LAYOUT_CONSTRAINT {
public:
    static const char _className[];
    UI_ATTACHMENT(UI_WINDOW_OBJECT* constrained, std::uint16_t flags, std::int16_t distance);
    UI_ATTACHMENT(UI_WINDOW_OBJECT* constrained, UI_WINDOW_OBJECT* referenceObject,
                  std::uint16_t flags, std::int16_t distance);
    UI_ATTACHMENT(VSK_STORAGE_READ_ONLY* storage, VSK_STORAGE_OBJECT_READ_ONLY* stream,
                  UI_ITEM* objects, UI_ITEM* users);
    static UI_LAYOUT_CONSTRAINT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                     VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                     UI_ITEM* users);

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    void Apply() override;
    bool LoadRecord(VSK_STORAGE_OBJECT_READ_ONLY* stream) override;
    int StoreRecord(VSK_STORAGE_OBJECT* stream) override;
    UI_CONSTRAINT_CREATOR CreatorFunction() const override { return New; }
    void Forget(const UI_WINDOW_OBJECT* object) override;

    UI_WINDOW_OBJECT* reference = nullptr;
    std::uint16_t referenceNumber = 0;
    std::uint16_t attachFlags = 0;
    std::int16_t offset = 0;
};

class UI_DIMENSION_CONSTRAINT : public UI_LAYOUT_CONSTRAINT {
public:
    static const char _className[];
    UI_DIMENSION_CONSTRAINT(UI_WINDOW_OBJECT* constrained, std::uint16_t flags,
                            std::int16_t minimumSize, std::int16_t maximumSize);
    UI_DIMENSION_CONSTRAINT(VSK_STORAGE_READ_ONLY* storage, VSK_STORAGE_OBJECT_READ_ONLY* stream,
                            UI_ITEM* objects, UI_ITEM* users);
    static UI_LAYOUT_CONSTRAINT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                     VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                     UI_ITEM* users);

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    void Apply() override;
    bool LoadRecord(VSK_STORAGE_OBJECT_READ_ONLY* stream) override;
    int StoreRecord(VSK_STORAGE_OBJECT* stream) override;
    UI_CONSTRAINT_CREATOR CreatorFunction() const override { return New; }

    std::uint16_t dimensionFlags = 0;
    std::int16_t maximum = 0;
    std::int16_t minimum = 0;
};

class UI_RELATIVE_CONSTRAINT : public UI_LAYOUT_CONSTRAINT {
public:
    static const char _className[];
    UI_RELATIVE_CONSTRAINT(UI_WINDOW_OBJECT* constrained, std::uint16_t flags,
                           std::int16_t fractionNumerator = 50,
                           std::int16_t fractionDenominator = 100, std::int16_t distance = 0);
    UI_RELATIVE_CONSTRAINT(VSK_STORAGE_READ_ONLY* storage, VSK_STORAGE_OBJECT_READ_ONLY* stream,
                           UI_ITEM* objects, UI_ITEM* users);
    static UI_LAYOUT_CONSTRAINT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                     VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                     UI_ITEM* users);

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    // A zero denominator (possible only through Q_SET_DENOMINATOR) leaves the target alone.
    void Apply() override;
    // A stored denominator of 0 is a read error.
    bool LoadRecord(VSK_STORAGE_OBJECT_READ_ONLY* stream) override;
    int StoreRecord(VSK_STORAGE_OBJECT* stream) override;
    UI_CONSTRAINT_CREATOR CreatorFunction() const override { return New; }

    std::int16_t numerator = 50;
    std::int16_t denominator = 100;
    std::uint16_t relativeFlags = 0;
    std::int16_t offset = 0;
};

// ---- the manager

class UI_GEOMETRY_MANAGER : public UI_WINDOW_OBJECT, public UI_LIST {
public:
    static const char _className[];
    static constexpr std::uint16_t NUMID_GEOMETRY = 0xFFF7;

    UI_GEOMETRY_MANAGER();
    UI_GEOMETRY_MANAGER(const char* name, VSK_STORAGE_READ_ONLY* storage,
                        VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);
    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UI_GEOMETRY_MANAGER(name, storage, stream, objects, users);
    }

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    // A constraint class without an object-table row, or a row that is not a constraint
    // class, is a read error (the record cannot be skipped: its length is not stored).
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;

    UI_LAYOUT_CONSTRAINT* AddConstraint(UI_LAYOUT_CONSTRAINT* constraint);
    UI_LAYOUT_CONSTRAINT* SubtractConstraint(UI_LAYOUT_CONSTRAINT* constraint);
    UI_LAYOUT_CONSTRAINT* First() const { return static_cast<UI_LAYOUT_CONSTRAINT*>(first); }
    void ApplyAll();
    void ForgetTarget(const UI_WINDOW_OBJECT* object);
    void ForgetAllTargets();

private:
    void Initialize();
    bool finding = false; // guards Q_FIND_NUMBER against coming back through the window
};
