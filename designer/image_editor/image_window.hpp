// DGN_IMAGE_WINDOW: the window in which one bitmap, icon or pointer is edited. It is loaded
// from "UI_BITMAP_WINDOW", "UI_ICON_WINDOW" or "UI_MOUSE_WINDOW" of "p_image" (the size fields,
// a pointer's hot-spot fields and the buttons), and holds the two images that share one
// buffer: the edit grid and the actual-size view. Its objectName is the image's name. A close
// of the window by the window manager (its close box, Alt+F4) asks the editor first, which asks
// whether to store an unstored image.
//
// Not here: the tools and the cells (image.hpp), the editor's commands and files
// (image_editor.hpp).
#pragma once

#include "designer/image/image_buffer.hpp"
#include "framework/window.hpp"

#include <cstdint>
#include <string>

class DGN_IMAGE;
class DGN_IMAGE_EDITOR;
class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

class DGN_IMAGE_WINDOW : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_IMAGE_WINDOW"
    static constexpr std::int16_t CLASS_NUMBER = 3206;

    // ---- imageKind: the kind bits of image/image.hpp, and the grid
    static constexpr std::uint16_t KIND_GRID = 0x0400;

    // ---- children of the stored windows, by object number
    static constexpr std::uint16_t FIELD_WIDTH = 101;
    static constexpr std::uint16_t FIELD_HEIGHT = 102;
    static constexpr std::uint16_t FIELD_HOT_SPOT_X = 38;
    static constexpr std::uint16_t FIELD_HOT_SPOT_Y = 40;

    // ---- events
    static constexpr EVENT_TYPE E_HELP = 6002;
    static constexpr EVENT_TYPE E_STORE = 6003;
    static constexpr EVENT_TYPE E_STORE_AS = 6004;
    static constexpr EVENT_TYPE E_CLOSE = 6005;
    static constexpr EVENT_TYPE E_GRID = 6509;
    static constexpr EVENT_TYPE E_APPLY_SIZE = 6510;
    static constexpr EVENT_TYPE E_REDISPLAY = 6511;
    static constexpr EVENT_TYPE E_CLEAR = 6513;

    // The window of an image `name` of kind `imageKind`: a new white one, or, with `source`,
    // the record of that name in the kind's directory of `source` (a record that cannot be
    // read leaves the new image and is reported by `*readError`, when given).
    DGN_IMAGE_WINDOW(const std::string& name, std::uint16_t imageKind, DGN_IMAGE_EDITOR* editor,
                     VSK_STORAGE_READ_ONLY* source = nullptr, int* readError = nullptr);

    const char* TypeName() const override { return _className; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    std::uint16_t ImageKind() const { return imageKind; }
    // The kind alone (IMAGE_BITMAP, IMAGE_ICON or IMAGE_POINTER).
    std::uint16_t Kind() const;
    DGN_IMAGE* EditImage() const { return editImage; }
    DGN_IMAGE* ViewImage() const { return viewImage; }
    const char* ImageName() const { return objectName; }
    // Renames the window and its title.
    void SetImageName(const std::string& name);

    // Writes the image record into the kind's directory of `storage` (the open file) under the
    // window's name (object ID 0, the directory made when missing). 0, or the storage's error
    // code.
    int Store(VSK_STORAGE& storage);
    // Whether the image differs from the one loaded (or made) or last stored.
    bool Unstored() const;
    // The size fields applied: each clamped to 1..128 and written back, then the image resized.
    void ApplySize();
    // The fields show the image's size and hot spot.
    void ShowSize();

private:
    int FieldValue(std::uint16_t number);
    void SetFieldValue(std::uint16_t number, int value);

    std::uint16_t imageKind;
    DGN_IMAGE_EDITOR* imageEditor;
    DGN_IMAGE* editImage = nullptr;
    DGN_IMAGE* viewImage = nullptr;
    // The image as loaded (or made) or last stored: what a close without storing keeps. Set
    // by the constructor.
    DGN_IMAGE_BUFFER storedImage{1, 1};
};
