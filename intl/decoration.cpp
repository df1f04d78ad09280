// Decoration sets: the built-in "UIW_BUTTON" images, the set record, and the manager.
//
// Record layout (object named after the class in ~VSK_INTERNATIONAL / DECORATION / set):
//
// | Field       | Encoding                                                            |
// |-------------|---------------------------------------------------------------------|
// | text count  | 16-bit unsigned                                                     |
// | per text    | number (16-bit signed), name (string, at most 32), text (string)    |
// | image count | 16-bit unsigned                                                     |
// | per image   | number (16-bit signed), name (string, at most 32), width, height    |
// |             | (16-bit unsigned each, at most 255), width x height cell bytes      |
//
// A count beyond what the object holds, a field longer than its place, an image too large for
// its size bytes, or an object that ends early fails the whole load with error 9.
#include "intl/decoration.hpp"

#include "intl/i18n_stream.hpp"

#include <array>
#include <cstring>
#include <memory>

// ---- the built-in images

namespace {
constexpr std::uint8_t TRANSPARENT = 0xFF;
constexpr std::uint8_t BLACK = 0, DARK_GREY = 8, LIGHT_GREY = 7, WHITE = 15;

// A round well of N x N cells: a dark grey upper-left and white lower-right rim one cell wide
// around a light grey face, transparent outside, with a black dot of about 6 cells across when
// selected. Distances are taken in doubled coordinates so that they stay whole numbers.
template <int N> constexpr bool InsideWell(int x, int y) {
    const int dx = 2 * x - (N - 1), dy = 2 * y - (N - 1);
    return x >= 0 && y >= 0 && x < N && y < N && dx * dx + dy * dy <= (N - 1) * (N - 1) + N / 2;
}

template <int N> constexpr std::array<std::uint8_t, 2 + N * N> RadioImage(bool selected) {
    std::array<std::uint8_t, 2 + N * N> block{};
    block[0] = N;
    block[1] = N;
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const int dx = 2 * x - (N - 1), dy = 2 * y - (N - 1);
            // The rim: cells near the edge, and any cell with a neighbour outside the well.
            bool rim = dx * dx + dy * dy >= (N - 3) * (N - 3);
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx)
                    rim = rim || !InsideWell<N>(nx, ny);
            std::uint8_t cell = LIGHT_GREY;
            if (!InsideWell<N>(x, y))
                cell = TRANSPARENT;
            else if (rim)
                cell = dx + dy < 0 ? DARK_GREY : WHITE;
            else if (selected && dx * dx + dy * dy < 36)
                cell = BLACK;
            block[static_cast<std::size_t>(2 + y * N + x)] = cell;
        }
    }
    return block;
}

constexpr auto radio13 = RadioImage<13>(false);
constexpr auto radio13Selected = RadioImage<13>(true);
constexpr auto radio16 = RadioImage<16>(false);
constexpr auto radio16Selected = RadioImage<16>(true);

template <typename ENTRIES> int CountEntries(const ENTRIES* entries) {
    int count = 0;
    while (entries && entries[count].data)
        ++count;
    return count;
}

const void* FindData(const VSK_DECORATION_ENTRY* entries, int count, std::int16_t number,
                     bool firstIfMissing) {
    for (int i = 0; i < count; ++i)
        if (entries[i].number == number)
            return entries[i].data;
    return firstIfMissing && count > 0 ? entries[0].data : nullptr;
}

// Smallest stored text and image entries.
constexpr std::uint32_t TEXT_MINIMUM = 2 + 2 + 2;
constexpr std::uint32_t IMAGE_MINIMUM = 2 + 2 + 2 + 2;

void FreeEntries(const VSK_DECORATION_ENTRY* texts, int textCount,
                 const VSK_DECORATION_ENTRY* images, int imageCount) {
    for (int i = 0; texts && i < textCount; ++i)
        delete[] static_cast<const char*>(texts[i].data);
    for (int i = 0; images && i < imageCount; ++i)
        delete[] static_cast<const std::uint8_t*>(images[i].data);
}
} // namespace

const VSK_DECORATION_ENTRY VSK_BUTTON_TEXTS[] = {{nullptr, -1}};

const VSK_DECORATION_ENTRY VSK_BUTTON_IMAGES[] = {
    {radio13.data(), 3}, {radio13Selected.data(), 4},
    {radio16.data(), 7}, {radio16Selected.data(), 8},
    {nullptr, -1},
};

// ---- the element

VSK_DECORATION::VSK_DECORATION() : VSK_I18N(nullptr, "DECORATION") {}

VSK_DECORATION::~VSK_DECORATION() {
    FreeData();
}

const char* VSK_DECORATION::DecorationText(std::int16_t number, bool firstIfMissing) const {
    return static_cast<const char*>(FindData(texts, textCount, number, firstIfMissing));
}

const std::uint8_t* VSK_DECORATION::DecorationImage(std::int16_t number,
                                                    bool firstIfMissing) const {
    return static_cast<const std::uint8_t*>(FindData(images, imageCount, number, firstIfMissing));
}

int VSK_DECORATION::LoadData(VSK_STORAGE_OBJECT_READ_ONLY* stream) {
    VSK_I18N_READER in(stream);
    std::uint16_t newTextCount = 0, newImageCount = 0;
    std::unique_ptr<VSK_DECORATION_ENTRY[]> newTexts, newImages;
    int textsRead = 0, imagesRead = 0;
    if (in.UInt16(&newTextCount) && in.CheckCount(newTextCount, TEXT_MINIMUM) && newTextCount) {
        newTexts = std::make_unique<VSK_DECORATION_ENTRY[]>(newTextCount);
        for (; textsRead < newTextCount; ++textsRead) {
            VSK_DECORATION_ENTRY& entry = newTexts[static_cast<std::size_t>(textsRead)];
            char* text = nullptr;
            if (!in.Int16(&entry.number) ||
                !in.Text(entry.name, VSK_DECORATION_ENTRY::NAME_LENGTH) || !in.NewText(&text))
                break;
            entry.data = text;
        }
    }
    if (in.UInt16(&newImageCount) && in.CheckCount(newImageCount, IMAGE_MINIMUM) && newImageCount) {
        newImages = std::make_unique<VSK_DECORATION_ENTRY[]>(newImageCount);
        for (; imagesRead < newImageCount; ++imagesRead) {
            VSK_DECORATION_ENTRY& entry = newImages[static_cast<std::size_t>(imagesRead)];
            std::uint16_t width = 0, height = 0;
            if (!in.Int16(&entry.number) ||
                !in.Text(entry.name, VSK_DECORATION_ENTRY::NAME_LENGTH) || !in.UInt16(&width) ||
                !in.UInt16(&height))
                break;
            // The block keeps its size in one byte each, and the cells must be in the object.
            if (width > 0xFF || height > 0xFF) {
                in.Reject();
                break;
            }
            if (!in.CheckCount(width * height, 1))
                break;
            auto block = std::make_unique<std::uint8_t[]>(2u + width * height);
            block[0] = static_cast<std::uint8_t>(width);
            block[1] = static_cast<std::uint8_t>(height);
            if (!in.Bytes(block.get() + 2, width * height))
                break;
            entry.data = block.release();
        }
    }
    if ((error = in.Error()) != 0) {
        FreeEntries(newTexts.get(), textsRead, newImages.get(), imagesRead);
        return error;
    }
    FreeData();
    textCount = newTextCount;
    texts = newTexts.release();
    imageCount = newImageCount;
    images = newImages.release();
    ownsData = true;
    return 0;
}

int VSK_DECORATION::StoreData(VSK_STORAGE_OBJECT* stream) {
    VSK_I18N_WRITER out(stream);
    out.Count(textCount);
    for (int i = 0; i < textCount && !out.Error(); ++i) {
        out.Int16(texts[i].number);
        out.Text(texts[i].name);
        out.Text(static_cast<const char*>(texts[i].data));
    }
    out.Count(imageCount);
    for (int i = 0; i < imageCount && !out.Error(); ++i) {
        const auto* block = static_cast<const std::uint8_t*>(images[i].data);
        const int width = block ? block[0] : 0, height = block ? block[1] : 0;
        out.Int16(images[i].number);
        out.Text(images[i].name);
        out.UInt16(static_cast<std::uint16_t>(width));
        out.UInt16(static_cast<std::uint16_t>(height));
        if (block)
            out.Bytes(block + 2, width * height);
    }
    error = out.Error();
    return error;
}

void VSK_DECORATION::AssignData(const VSK_I18N& other) {
    if (const auto* set = dynamic_cast<const VSK_DECORATION*>(&other)) {
        textCount = set->textCount;
        texts = set->texts;
        imageCount = set->imageCount;
        images = set->images;
    }
}

void VSK_DECORATION::FreeData() {
    if (ownsData) {
        FreeEntries(texts, textCount, images, imageCount);
        delete[] texts;
        delete[] images;
    }
    texts = images = nullptr;
    textCount = imageCount = 0;
    ownsData = false;
}

// ---- the manager

VSK_I18N* VSK_DECORATION_MANAGER::CreateElement() {
    return new VSK_DECORATION;
}

VSK_DECORATION* VSK_DECORATION_MANAGER::Acquire(const char* classText, const char* nameText) {
    return static_cast<VSK_DECORATION*>(VSK_I18N_MANAGER::Acquire(classText, nameText));
}

void VSK_DECORATION_MANAGER::RegisterBuiltIn(const char* classText,
                                             const VSK_DECORATION_ENTRY* textTable,
                                             const VSK_DECORATION_ENTRY* imageTable) {
    if (!enabled || !classText)
        return;
    if (!NoteBuiltIn(classText))
        return; // registered already
    if (!*currentName)
        SetCurrentName("US");
    // The built-in set is registered whatever the current name, so that a class whose set the
    // international file lacks still has one.
    auto builtIn = std::make_unique<VSK_DECORATION>();
    builtIn->SetClassName(classText);
    builtIn->SetName("US");
    builtIn->textCount = CountEntries(textTable);
    builtIn->texts = builtIn->textCount ? textTable : nullptr;
    builtIn->imageCount = CountEntries(imageTable);
    builtIn->images = builtIn->imageCount ? imageTable : nullptr;
    builtIn->builtIn = true;
    builtIn->isCurrent = true;
    Add(builtIn.release());
    if (std::strcmp(currentName, "US") != 0) {
        if (VSK_DECORATION* loaded = Acquire(classText, currentName))
            Release(loaded);
    }
}
