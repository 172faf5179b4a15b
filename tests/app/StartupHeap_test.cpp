#include "app/StartupHeap.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include <unistd.h>

// After the heap is prepared, large blocks come from the heap (below its end) and work as
// before; a second call does no harm. Under a replaced allocator (the sanitizers) nothing is
// marked and blocks come from where they always did.
TEST(StartupHeapTest, LargeBlocksComeFromThePreparedHeap)
{
    const bool marked = StartupHeap::prepare();
    StartupHeap::prepare();
    QImage picture(1024, 768, QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(picture.isNull());
    picture.fill(Qt::red);
    EXPECT_EQ(picture.pixel(1023, 767), QColor(Qt::red).rgb());
    void *block = std::malloc(std::size_t(8) << 20);
    ASSERT_NE(block, nullptr);
    if (marked) {
        EXPECT_LT(reinterpret_cast<std::uintptr_t>(block), reinterpret_cast<std::uintptr_t>(sbrk(0)));
    }
    std::free(block);
}
