// What the framework tests share: a scratch directory, a byte builder for expected records,
// stand-in window-object classes with real class numbers, and an object table holding them.
#pragma once

#include "framework/framework.hpp"
#include "storage/object.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

class FrameworkTempDir {
public:
    FrameworkTempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vesk-framework-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~FrameworkTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    FrameworkTempDir(const FrameworkTempDir&) = delete;
    FrameworkTempDir& operator=(const FrameworkTempDir&) = delete;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// Little-endian bytes as the stream primitives write them, built independently of them.
struct Bytes {
    std::vector<std::uint8_t> data;
    Bytes& U16(std::uint32_t v) {
        data.push_back(static_cast<std::uint8_t>(v & 0xFF));
        data.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        return *this;
    }
    Bytes& I32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        return U16(u & 0xFFFF).U16(u >> 16);
    }
    Bytes& Str(const std::string& s) {
        U16(static_cast<std::uint32_t>(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Append(const Bytes& other) {
        data.insert(data.end(), other.data.begin(), other.data.end());
        return *this;
    }
};

// A stored class of the library stood in by a plain window object with that class number.
template <int NUMBER> class TEST_OBJECT : public UI_WINDOW_OBJECT {
public:
    static const char _className[];
    TEST_OBJECT(int left, int top, int width, int height, std::uint16_t objectFlags = 0)
        : UI_WINDOW_OBJECT(left, top, width, height, objectFlags, 0) {
        Query(Q_INITIALIZE, nullptr, 0);
    }
    TEST_OBJECT(const char* name, VSK_STORAGE_READ_ONLY* storage,
                VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
        : UI_WINDOW_OBJECT(name, storage, stream, objects, users) {
        Query(Q_INITIALIZE, nullptr, 0);
    }
    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new TEST_OBJECT(name, storage, stream, objects, users);
    }
    const char* TypeName() const override { return _className; }
    UI_CREATOR CreatorFunction() const override { return New; }
    void* Query(int request, void* data, int classNumberWanted) override {
        void* answer = UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
        if (request == Q_INITIALIZE)
            classNumber = static_cast<std::int16_t>(AddClassNumber(NUMBER));
        return answer;
    }
};
template <int NUMBER> const char TEST_OBJECT<NUMBER>::_className[] = "TEST_OBJECT";

using TEST_BUTTON = TEST_OBJECT<ID_BUTTON>;
using TEST_STRING = TEST_OBJECT<ID_STRING>;
using TEST_TITLE = TEST_OBJECT<ID_TITLE>;

// An object table of the classes the tests store; each test gets a fresh copy (stores mark it).
inline std::vector<UI_ITEM> TestObjectTable() {
    return {
        {ID_BORDER, VSK_VOIDF(TEST_OBJECT<ID_BORDER>::New), "UIW_BORDER", 0},
        {ID_BUTTON, VSK_VOIDF(TEST_BUTTON::New), "UIW_BUTTON", 0},
        {ID_STRING, VSK_VOIDF(TEST_STRING::New), "UIW_STRING", 0},
        {ID_TITLE, VSK_VOIDF(TEST_TITLE::New), "UIW_TITLE", 0},
        {ID_WINDOW_OBJECT, VSK_VOIDF(UI_WINDOW_OBJECT::New), UI_WINDOW_OBJECT::_className, 0},
        {ID_WINDOW, VSK_VOIDF(UIW_WINDOW::New), UIW_WINDOW::_className, 0},
        {ID_ATTACHMENT, VSK_VOIDF(UI_ATTACHMENT::New), UI_ATTACHMENT::_className, 0},
        {ID_DIMENSION_CONSTRAINT, VSK_VOIDF(UI_DIMENSION_CONSTRAINT::New),
         UI_DIMENSION_CONSTRAINT::_className, 0},
        {ID_RELATIVE_CONSTRAINT, VSK_VOIDF(UI_RELATIVE_CONSTRAINT::New),
         UI_RELATIVE_CONSTRAINT::_className, 0},
        {ID_GEOMETRY_MANAGER, VSK_VOIDF(UI_GEOMETRY_MANAGER::New), UI_GEOMETRY_MANAGER::_className,
         0},
        {ID_END, nullptr, nullptr, 0},
    };
}

// Metrics of the examples: 640 x 480 screen, 8 x 20 cells, 2 + 2 spacing, mini-cells of 1/10.
struct MetricsScope {
    MetricsScope() {
        saved = UI_WINDOW_OBJECT::screenDisplay;
        UI_WINDOW_OBJECT::screenDisplay = &metrics;
    }
    ~MetricsScope() { UI_WINDOW_OBJECT::screenDisplay = saved; }
    MetricsScope(const MetricsScope&) = delete;
    MetricsScope& operator=(const MetricsScope&) = delete;
    UI_DISPLAY metrics{0, "", ""};
    UI_DISPLAY* saved = nullptr;
};

// A memory storage with one object "o" written by `write`; the bytes it holds.
template <typename WRITE> std::vector<std::uint8_t> StoredBytes(WRITE write) {
    VSK_STORAGE storage(nullptr,
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    VSK_STORAGE_OBJECT stream(&storage, "o", 1, STORAGE_WRITE | STORAGE_CREATE);
    write(&storage, &stream);
    std::vector<std::uint8_t> bytes(stream.Size());
    stream.position = 0;
    if (!bytes.empty())
        stream.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
    return bytes;
}

// A memory storage holding `bytes` as object "o", open for reading at its start.
struct StreamOf {
    explicit StreamOf(const std::vector<std::uint8_t>& bytes)
        : storage(nullptr, STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY),
          stream(&storage, "o", 1, STORAGE_WRITE | STORAGE_CREATE) {
        if (!bytes.empty())
            stream.WriteBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
        stream.position = 0;
    }
    VSK_STORAGE storage;
    VSK_STORAGE_OBJECT stream;
};
