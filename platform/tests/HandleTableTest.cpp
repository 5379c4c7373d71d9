#include "plat/detail/HandleTable.h"
#include "plat/types.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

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

// Lookups take no common lock: one thread adds and removes while others look up handles both live and stale.
// A handle resolves to its own object or to nothing, never to the object that took its slot later.
TEST(HandleTable, LookupsRaceWithRemovalAndReuse)
{
    HandleTable<int> table;
    constexpr int kValues = 20000;
    std::vector<std::atomic<uintptr_t>> handles(kValues);
    std::atomic<int> made{0};
    std::atomic<int> wrong{0};
    std::thread writer(
        [&]
        {
            for (int i = 0; i < kValues; ++i)
            {
                handles[size_t(i)] = table.add(std::make_shared<int>(i));
                made = i + 1;
                if (i >= 4)
                    table.remove(handles[size_t(i - 4)]); // few slots, reused over and over
            }
        });
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r)
        readers.emplace_back(
            [&, r]
            {
                for (int n = 0; n < 50000; ++n)
                {
                    const int known = made.load();
                    if (known == 0)
                        continue;
                    const int i = (n * 7919 + r) % known;
                    if (std::shared_ptr<int> value = table.get(handles[size_t(i)]); value && *value != i)
                        ++wrong;
                }
            });
    writer.join();
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
} // namespace plat::detail
