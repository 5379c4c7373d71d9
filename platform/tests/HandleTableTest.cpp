#include "plat/detail/HandleTable.h"
#include "plat/types.h"

#include <gtest/gtest.h>

namespace plat::detail
{
namespace
{

TEST(HandleTable, StaleHandleNeverResolvesAfterSlotReuse)
{
    HandleTable<int> table;
    uintptr_t a = table.add(std::make_shared<int>(1));
    ASSERT_NE(a, 0u);
    EXPECT_NE(a, reinterpret_cast<uintptr_t>(INVALID_HANDLE_VALUE));
    ASSERT_TRUE(table.remove(a));
    uintptr_t b = table.add(std::make_shared<int>(2));
    EXPECT_NE(a, b); // same slot, new generation
    EXPECT_EQ(table.get(a), nullptr);
    EXPECT_EQ(table.remove(a), nullptr);
    ASSERT_TRUE(table.get(b));
    EXPECT_EQ(*table.get(b), 2);
}

TEST(HandleTable, ForeignValuesAreRefused)
{
    HandleTable<int> table;
    table.add(std::make_shared<int>(1));
    for (uintptr_t v : {uintptr_t{0}, uintptr_t{1}, uintptr_t{4 * 1000}, ~uintptr_t{0}, uintptr_t{0x12345677}})
        EXPECT_EQ(table.get(v), nullptr) << v;
}

TEST(HandleTable, ForEachVisitsLiveEntriesOnly)
{
    HandleTable<int> table;
    uintptr_t a = table.add(std::make_shared<int>(1));
    table.add(std::make_shared<int>(2));
    table.remove(a);
    int sum = 0;
    table.forEach([&](uintptr_t, const std::shared_ptr<int>& v) { sum += *v; });
    EXPECT_EQ(sum, 2);
}

} // namespace
} // namespace plat::detail
