// Drives IdRegistry with random adds, removes, look-ups and walks and checks
// every answer against a std::map. Walks delete what they visit the way
// delete-all commands do: the item's "destructor" removes itself and, at
// times, other items, including the one the walk is about to return next.
// Run under ASan, a walk that keeps a freed node is caught at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"

namespace {

enum class Kind { Id, Text, Word };

struct Key {
    Kind kind;
    std::uint64_t number; // ID or key word
    std::string text;
    bool operator<(const Key& other) const
    {
        if (kind != other.kind)
            return kind < other.kind;
        if (number != other.number)
            return number < other.number;
        return text < other.text;
    }
};

struct Item {
    Key key;
};

class RegistryModel {
public:
    explicit RegistryModel(std::uint32_t buckets) : registry(buckets) {}

    ~RegistryModel()
    {
        registry.ClearAll();
        for (auto& entry : model)
            delete entry.second;
    }

    Key RandomKey(std::mt19937& random)
    {
        switch (random() % 3) {
        case 0:
            // Around the first automatic ID, so the last ID moves at times.
            return {Kind::Id, 99990 + random() % 64, {}};
        case 1:
            return {Kind::Text, 0, std::string(1 + random() % 3, static_cast<char>('a' + random() % 4))};
        default:
            // Words share their low bits with IDs (same buckets) but never
            // equal one: the high half is set.
            return {Kind::Word, (std::uint64_t{1} << 40) | (random() % 64), {}};
        }
    }

    void Add(const Key& key)
    {
        auto* item = new Item{key};
        switch (key.kind) {
        case Kind::Id:
            registry.AddItem(item, static_cast<std::uint32_t>(key.number));
            if (key.number > lastId && !model.count(key))
                lastId = static_cast<std::uint32_t>(key.number);
            break;
        case Kind::Text:
            registry.AddItemByName(item, key.text.c_str());
            break;
        case Kind::Word:
            registry.AddItemByKey(item, static_cast<std::uintptr_t>(key.number));
            break;
        }
        if (model.count(key)) {
            delete item; // the registry kept the first item
            return;
        }
        model[key] = item;
    }

    // Removes through the registry, checks the returned item against the
    // model, and deletes it like an owner would.
    void Remove(const Key& key)
    {
        Item* removed = nullptr;
        switch (key.kind) {
        case Kind::Id:
            removed = static_cast<Item*>(registry.RemoveItem(static_cast<std::uint32_t>(key.number)));
            break;
        case Kind::Text:
            removed = static_cast<Item*>(registry.RemoveItemByName(key.text.c_str()));
            break;
        case Kind::Word:
            removed = static_cast<Item*>(registry.RemoveItemByKey(static_cast<std::uintptr_t>(key.number)));
            break;
        }
        auto found = model.find(key);
        if (found == model.end()) {
            ASSERT_EQ(removed, nullptr);
            return;
        }
        ASSERT_EQ(removed, found->second);
        model.erase(found);
        deleted.insert(removed);
        delete removed;
    }

    void CheckLookups()
    {
        ASSERT_EQ(registry.GetCount(), model.size());
        for (const auto& [key, item] : model) {
            switch (key.kind) {
            case Kind::Id:
                ASSERT_EQ(registry.GetItem(static_cast<std::uint32_t>(key.number)), item);
                break;
            case Kind::Text:
                ASSERT_EQ(registry.GetItemByName(key.text.c_str()), item);
                break;
            case Kind::Word:
                ASSERT_EQ(registry.GetItemByKey(static_cast<std::uintptr_t>(key.number)), item);
                break;
            }
        }
        std::uint32_t expected = lastId + 1;
        while (model.count({Kind::Id, expected, {}}))
            ++expected;
        ASSERT_EQ(registry.GetFreeID(), expected);
    }

    std::vector<Item*> PlainWalk()
    {
        std::vector<Item*> order;
        for (Item* item = registry.GetFirst(); item; item = registry.GetNext())
            order.push_back(item);
        return order;
    }

    // A deleting walk. Each visited item is destroyed; its destructor may
    // remove the item after it in walk order (before or after removing
    // itself) and a random other item.
    void DeletingWalk(std::mt19937& random)
    {
        const std::vector<Item*> order = PlainWalk();
        ASSERT_EQ(order.size(), model.size());
        std::set<Item*> expected(order.begin(), order.end());
        ASSERT_EQ(expected.size(), order.size()) << "a plain walk visits each item once";

        std::set<Item*> visited;
        deleted.clear();
        for (Item* item = registry.GetFirst(); item; item = registry.GetNext()) {
            ASSERT_FALSE(deleted.count(item)) << "the walk returned an item already removed";
            ASSERT_TRUE(visited.insert(item).second) << "the walk returned an item twice";
            const Key self = item->key;
            std::size_t position = 0;
            while (position < order.size() && order[position] != item)
                ++position;
            const bool hasNext = position + 1 < order.size() && !deleted.count(order[position + 1]);
            const Key next = hasNext ? order[position + 1]->key : Key{};

            switch (random() % 5) {
            case 0: // remove the node that is about to become pending
                if (hasNext)
                    Remove(next);
                Remove(self);
                break;
            case 1: // remove self, then the pending node
                Remove(self);
                if (hasNext)
                    Remove(next);
                break;
            case 2: // remove self and something random
                Remove(self);
                if (!model.empty()) {
                    auto other = model.begin();
                    std::advance(other, random() % model.size());
                    Remove(other->first);
                }
                break;
            case 3: // keep it
                break;
            default:
                Remove(self);
                break;
            }
            if (testing::Test::HasFatalFailure())
                return;
        }
        for (const auto& entry : model)
            ASSERT_TRUE(visited.count(entry.second)) << "a surviving item was skipped";
    }

    IdRegistry<Item> registry;
    std::map<Key, Item*> model;
    std::set<Item*> deleted; // addresses deleted during the current walk
    std::uint32_t lastId = IdRegistryBase::kLastIdStart;
};

class IdRegistryModelTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(IdRegistryModelTest, AgreesWithAMapThroughRandomOperationsAndDeletingWalks)
{
    const std::uint32_t buckets = GetParam();
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        RegistryModel model(buckets);
        for (int step = 0; step < 600; ++step) {
            const unsigned choice = random() % 20;
            if (choice < 10) {
                model.Add(model.RandomKey(random));
            } else if (choice < 16) {
                model.Remove(model.RandomKey(random));
            } else if (choice < 19) {
                model.CheckLookups();
            } else {
                model.DeletingWalk(random);
            }
            if (HasFatalFailure())
                return;
        }
        model.CheckLookups();
        model.DeletingWalk(random);
    }
}

INSTANTIATE_TEST_SUITE_P(BucketCounts, IdRegistryModelTest, testing::Values(2u, 8u, 64u));

} // namespace
