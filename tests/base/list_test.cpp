// UI_ELEMENT and UI_LIST: sorted insertion (where equal elements land, how few comparisons
// the bisection makes), insertion and removal at every position, look-ups and ownership.
#include "base/list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// An element with a sort key and a tag that tells equal keys apart.
struct ITEM : UI_ELEMENT {
    ITEM(int k, char t = ' ') : key(k), tag(t) {}
    ~ITEM() override { ++destroyed; }
    int key;
    char tag;
    static int destroyed;
};
int ITEM::destroyed = 0;

int compareCalls = 0;

int CompareKeys(void* listed, void* inserted) {
    ++compareCalls;
    auto* a = static_cast<ITEM*>(static_cast<UI_ELEMENT*>(listed));
    auto* b = static_cast<ITEM*>(static_cast<UI_ELEMENT*>(inserted));
    return a->key - b->key;
}

int MatchKey(UI_ELEMENT* element, void* data) {
    return static_cast<ITEM*>(element)->key == *static_cast<int*>(data) ? 0 : 1;
}

// The list as "key+tag" words, walked forwards; the walk backwards must give the same.
std::string Describe(const UI_LIST& list) {
    std::string forwards, backwards;
    for (UI_ELEMENT* e = list.First(); e; e = e->Next()) {
        auto* item = static_cast<ITEM*>(e);
        forwards += std::to_string(item->key) + item->tag + ",";
    }
    for (UI_ELEMENT* e = list.Last(); e; e = e->Previous()) {
        auto* item = static_cast<ITEM*>(e);
        backwards = std::to_string(item->key) + item->tag + "," + backwards;
    }
    EXPECT_EQ(forwards, backwards);
    return forwards;
}

void AddKeys(UI_LIST& list, const std::vector<int>& keys) {
    for (int key : keys)
        list.Add(new ITEM(key));
}

} // namespace

TEST(ListSortedAdd, EqualElementsLandWhereTheBisectionMeetsThem) {
    struct CASE {
        std::vector<int> keys; // already in the list, tagged a, b, c, ...
        int added;             // tagged '*'
        std::string expected;
    };
    const CASE cases[] = {
        // All equal to the new one: it goes at the end (step 2).
        {{3, 3, 3}, 3, "3a,3b,3c,3*,"},
        // Equal to the first but before the last: in front of the first (step 3).
        {{3, 3, 5}, 3, "3*,3a,3b,5c,"},
        // Equal to the last: after the last.
        {{1, 5, 5}, 5, "1a,5b,5c,5*,"},
        // Bisection meets the equal element in the middle of 1 3 3 3 5 (the walks from both
        // ends meet at 3c) and inserts right after it, not after the last 3.
        {{1, 3, 3, 3, 5}, 3, "1a,3b,3c,3*,3d,5e,"},
        // Between neighbours the middle is the lower one: 1 < 2 < 3.
        {{1, 3}, 2, "1a,2*,3b,"},
        {{1, 2, 4, 5}, 3, "1a,2b,3*,4c,5d,"},
        {{}, 7, "7*,"},
        {{4}, 1, "1*,4a,"},
        {{4}, 9, "4a,9*,"},
    };
    for (const CASE& c : cases) {
        UI_LIST list(CompareKeys);
        char tag = 'a';
        for (int key : c.keys)
            list.Add(new ITEM(key, tag++));
        UI_ELEMENT* added = new ITEM(c.added, '*');
        EXPECT_EQ(list.Add(added), added);
        EXPECT_EQ(Describe(list), c.expected) << "adding " << c.added;
        EXPECT_TRUE(list.CheckLinks());
    }
}

TEST(ListSortedAdd, RandomInsertionsStaySortedWithLogarithmicComparisons) {
    std::mt19937 random(12345);
    std::vector<int> keys(2000);
    for (int& key : keys)
        key = static_cast<int>(random() % 500);
    UI_LIST list(CompareKeys);
    int worst = 0;
    for (int key : keys) {
        compareCalls = 0;
        list.Add(new ITEM(key));
        worst = std::max(worst, compareCalls);
    }
    // Two end checks plus one comparison per halving of at most 2,000 elements.
    EXPECT_LE(worst, 2 + 12);
    std::vector<int> listed;
    for (UI_ELEMENT* e = list.First(); e; e = e->Next())
        listed.push_back(static_cast<ITEM*>(e)->key);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(listed, keys);
    EXPECT_TRUE(list.CheckLinks());
}

TEST(ListSortedAdd, ContradictoryCompareFunctionKeepsTheListWellFormed) {
    // Answers that alternate between "before" and "after" whatever the elements are.
    static int flip = 0;
    UI_LIST list([](void*, void*) { return (flip++ % 3) - 1; });
    for (int i = 0; i < 200; ++i)
        list.Add(new ITEM(i));
    EXPECT_EQ(list.Count(), 200);
    EXPECT_TRUE(list.CheckLinks());
}

TEST(ListSort, ReordersByTheNewCompareFunctionAndKeepsCurrent) {
    UI_LIST list;
    AddKeys(list, {5, 1, 4, 2, 3});
    EXPECT_EQ(Describe(list), "5 ,1 ,4 ,2 ,3 ,"); // no compare function: appended
    list.Sort();
    EXPECT_EQ(Describe(list), "5 ,1 ,4 ,2 ,3 ,"); // and Sort does nothing without one
    list.SetCurrent(list.ItemAt(2));
    list.SetCompareFunction(CompareKeys);
    list.Sort();
    EXPECT_EQ(Describe(list), "1 ,2 ,3 ,4 ,5 ,");
    EXPECT_EQ(static_cast<ITEM*>(list.Current())->key, 4);
    EXPECT_TRUE(list.CheckLinks());
}

TEST(ListInsertBefore, AtEveryPosition) {
    UI_LIST list;
    ITEM* b = new ITEM(2, 'b');
    list.InsertBefore(nullptr, b); // empty list: first and last
    EXPECT_EQ(list.First(), b);
    EXPECT_EQ(list.Last(), b);
    list.InsertBefore(b, new ITEM(1, 'a'));       // before the first
    list.InsertBefore(nullptr, new ITEM(4, 'd')); // null position appends
    list.InsertBefore(list.Last(), new ITEM(3, 'c'));
    EXPECT_EQ(Describe(list), "1a,2b,3c,4d,");
    EXPECT_TRUE(list.CheckLinks());
}

TEST(ListRemove, UnlinksAndAnswersTheFollower) {
    struct CASE {
        int index;
        std::string remaining;
        int follower; // key of the answered element, -1 for null
    };
    const CASE cases[] = {
        {0, "2 ,3 ,", 2},
        {1, "1 ,3 ,", 3},
        {2, "1 ,2 ,", -1},
    };
    for (const CASE& c : cases) {
        UI_LIST list;
        AddKeys(list, {1, 2, 3});
        UI_ELEMENT* removed = list.ItemAt(c.index);
        list.SetCurrent(removed);
        UI_ELEMENT* follower = list.Remove(removed);
        EXPECT_EQ(follower ? static_cast<ITEM*>(follower)->key : -1, c.follower);
        EXPECT_EQ(Describe(list), c.remaining);
        EXPECT_EQ(list.Current(), nullptr);
        EXPECT_EQ(removed->Previous(), nullptr);
        EXPECT_EQ(removed->Next(), nullptr);
        EXPECT_TRUE(list.CheckLinks());
        delete removed;
    }
}

TEST(ListRemove, OnlyElementEmptiesTheList) {
    UI_LIST list;
    ITEM* only = new ITEM(1);
    list.Add(only);
    EXPECT_EQ(list.Remove(only), nullptr);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
    EXPECT_TRUE(list.CheckLinks());
    delete only;
}

TEST(ListRemove, ElementOfAnotherListIsAnsweredUntouched) {
    UI_LIST mine, other;
    AddKeys(mine, {1, 2});
    AddKeys(other, {7, 8, 9});
    UI_ELEMENT* foreign = other.ItemAt(1);
    EXPECT_EQ(mine.Remove(foreign), foreign);
    EXPECT_EQ(Describe(mine), "1 ,2 ,");
    EXPECT_EQ(Describe(other), "7 ,8 ,9 ,");

    ITEM loose(5);
    EXPECT_EQ(mine.Remove(&loose), &loose);
    EXPECT_EQ(mine.Remove(nullptr), nullptr);
    EXPECT_EQ(mine.Count(), 2);
}

TEST(ListLookUp, CountItemAtIndexOfPosition) {
    UI_LIST list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ItemAt(0), nullptr);
    AddKeys(list, {10, 20, 30});
    EXPECT_EQ(list.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        UI_ELEMENT* e = list.ItemAt(i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(static_cast<ITEM*>(e)->key, 10 * (i + 1));
        EXPECT_EQ(list.IndexOf(e), i);
        EXPECT_EQ(e->Position(), i);
    }
    EXPECT_EQ(list.ItemAt(3), nullptr);
    EXPECT_EQ(list.ItemAt(-1), nullptr);
    ITEM loose(1);
    EXPECT_EQ(list.IndexOf(&loose), -1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    EXPECT_EQ(loose.Position(), 0);
}

TEST(ListLookUp, FindTriesTheCurrentElementFirst) {
    UI_LIST list;
    char tag = 'a';
    for (int key : {1, 2, 1, 2})
        list.Add(new ITEM(key, tag++));
    int two = 2, nine = 9;
    EXPECT_EQ(static_cast<ITEM*>(list.Find(MatchKey, &two))->tag, 'b');
    list.SetCurrent(list.ItemAt(3));
    EXPECT_EQ(static_cast<ITEM*>(list.Find(MatchKey, &two))->tag, 'd');
    int one = 1;
    EXPECT_EQ(static_cast<ITEM*>(list.Find(MatchKey, &one))->tag, 'a');
    EXPECT_EQ(list.Find(MatchKey, &nine), nullptr);
    EXPECT_EQ(list.Find(nullptr, &two), nullptr);
}

TEST(ListOwnership, DestroyAllAndTheDestructorDeleteEveryElement) {
    ITEM::destroyed = 0;
    {
        UI_LIST list;
        AddKeys(list, {1, 2, 3});
        list.SetCurrent(list.First());
        list.DestroyAll();
        EXPECT_EQ(ITEM::destroyed, 3);
        EXPECT_EQ(list.First(), nullptr);
        EXPECT_EQ(list.Last(), nullptr);
        EXPECT_EQ(list.Current(), nullptr);
        AddKeys(list, {4, 5});
    }
    EXPECT_EQ(ITEM::destroyed, 5);
}

TEST(ListOwnership, ACopiedElementIsInNoList) {
    UI_LIST list;
    AddKeys(list, {1, 2, 3});
    ITEM copy(*static_cast<ITEM*>(list.ItemAt(1)));
    EXPECT_EQ(copy.key, 2);
    EXPECT_EQ(copy.Previous(), nullptr);
    EXPECT_EQ(copy.Next(), nullptr);
    EXPECT_EQ(list.IndexOf(&copy), -1);
}

TEST(ListElement, PlainElementAnswersNoTypeAndNoQuery) {
    UI_ELEMENT element;
    EXPECT_EQ(element.TypeName(), nullptr);
    int data = 0;
    EXPECT_EQ(element.Query(1, &data, 0), nullptr);
}

// Contains answers an unlinked element at once from its empty links; the cases around that
// shortcut (a sole element here or elsewhere, linked elements at either end of either list)
// must still be told apart.
TEST(ListLookUp, ContainsTellsThisListFromAnotherAndFromNone) {
    UI_LIST mine, other, single, otherSingle, empty;
    AddKeys(mine, {1, 2, 3});
    AddKeys(other, {7, 8, 9});
    AddKeys(single, {4});
    AddKeys(otherSingle, {5});
    ITEM loose(6);
    const struct {
        const char* what;
        const UI_LIST* list;
        const UI_ELEMENT* element;
        bool expected;
    } cases[] = {
        {"first of this list", &mine, mine.First(), true},
        {"middle of this list", &mine, mine.ItemAt(1), true},
        {"last of this list", &mine, mine.Last(), true},
        {"first of another list", &mine, other.First(), false},
        {"last of another list", &mine, other.Last(), false},
        {"sole element of this list", &single, single.First(), true},
        {"sole element of another list", &single, otherSingle.First(), false},
        {"sole element of another list in a longer one", &mine, single.First(), false},
        {"element of a longer list in a one-element list", &single, mine.First(), false},
        {"element in no list", &mine, &loose, false},
        {"element in no list, empty list", &empty, &loose, false},
        {"null", &mine, nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.list->Contains(c.element), c.expected) << c.what;
        if (c.element != nullptr) {
            EXPECT_EQ(c.list->Contains(c.element), c.list->IndexOf(c.element) >= 0) << c.what;
        }
    }
}
