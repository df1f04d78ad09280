// The pointer that follows several dragged items, checked pixel by pixel against the host's own
// file pointers: a stack of them, 10 pixels apart, the last drawn over the others.
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

class DragImageTest : public ::testing::Test {
protected:
    // A copy: the table's entries move when pointers are made.
    host::PointerShape System(host::SystemPointer pointer) const {
        return *system_.FindPointer(SystemPointerId(pointer));
    }
    // Whether `shape` shows, pixel for pixel, at (left, top) of `image`.
    static bool ShowsAt(const host::PointerShape& image, const host::PointerShape& shape, int left,
                        int top) {
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x) {
                const std::uint32_t want =
                    shape.argb[static_cast<std::size_t>(y) * shape.width + x];
                const std::uint32_t got =
                    image.argb[static_cast<std::size_t>(top + y) * image.width + left + x];
                if ((want >> 24) != 0 && got != want)
                    return false;
            }
        return true;
    }

    host::WindowSystem system_{std::make_unique<host::HeadlessBackend>(), host::Size{320, 240}};
};

TEST_F(DragImageTest, OneFilePointerPerItemUpToTenTheLastForMoreIsTheMultipleOne) {
    const host::PointerShape file = System(host::SystemPointer::File);
    const host::PointerShape multiple = System(host::SystemPointer::MultipleFiles);
    struct CASE {
        int count;
        int shown;           // pointers in the stack
        bool lastIsMultiple; // the tenth shows that more than ten are dragged
    };
    for (const CASE& c : {CASE{2, 2, false}, CASE{3, 3, false}, CASE{10, 10, false},
                          CASE{11, 10, true}, CASE{40, 10, true}}) {
        SCOPED_TRACE(::testing::Message() << c.count << " items");
        const host::PointerId id = MultipleItemsImage(system_, c.count);
        ASSERT_NE(id, host::NO_POINTER);
        const host::PointerShape* image = system_.FindPointer(id);
        ASSERT_NE(image, nullptr);
        const int last = 10 * (c.shown - 1);
        const host::PointerShape& top = c.lastIsMultiple ? multiple : file;
        EXPECT_GE(image->width, last + top.width);
        EXPECT_GE(image->height, last + top.height);
        EXPECT_EQ(image->hotSpot, file.hotSpot) << "the pointer's point is the first sheet's";
        EXPECT_TRUE(ShowsAt(*image, top, last, last)) << "the last sheet lies on top, whole";
        // Every sheet under it shows its own top-left corner, 10 pixels on from the last.
        for (int i = 0; i < c.shown - 1; ++i)
            EXPECT_EQ(image->argb[static_cast<std::size_t>(10 * i) * image->width + 10 * i],
                      file.argb[0])
                << "sheet " << i;
        system_.DestroyPointer(id);
    }
    EXPECT_EQ(MultipleItemsImage(system_, 1), host::NO_POINTER) << "one item: the host's own";
    EXPECT_EQ(MultipleItemsImage(system_, 0), host::NO_POINTER);
}

} // namespace
