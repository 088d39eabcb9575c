#include "platform/core/hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each hook appends its name to the trail carried as data, so the trail shows the call order.
struct Trail : TObject {
    std::vector<std::string> names;
};

struct Name : TObject {
    explicit Name(std::string n) : name(std::move(n)) {}
    std::string name;
};

TObject* Record(int, TObject* data, TObject* context) {
    static_cast<Trail*>(data)->names.push_back(static_cast<Name*>(context)->name);
    return data;
}

TObject* Swallow(int, TObject*, TObject*) {
    return nullptr;
}

TObject* Replace(int, TObject*, TObject* context) {
    return context;
}

std::vector<std::string> Chain(int id) {
    Trail trail;
    RunHooks(id, &trail);
    return trail.names;
}

TEST(Hooks, RunInDescendingPriorityAndEqualPrioritiesInOrderAdded) {
    const int id = AllocHookId();
    Name a("a"), b("b"), c("c"), d("d");
    AddHook(id, Record, &a, 0);
    AddHook(id, Record, &b, 5);
    AddHook(id, Record, &c, 0);
    AddHook(id, Record, &d, -10000);
    EXPECT_EQ(Chain(id), (std::vector<std::string>{"b", "a", "c", "d"}));
}

TEST(Hooks, EachResultBecomesTheNextData) {
    const int id = AllocHookId();
    Trail replacement;
    Name late("late");
    AddHook(id, Replace, &replacement, 10);
    AddHook(id, Record, &late, 0);
    Trail original;
    EXPECT_EQ(RunHooks(id, &original), &replacement);
    EXPECT_TRUE(original.names.empty());
    EXPECT_EQ(replacement.names, std::vector<std::string>{"late"});
}

struct Seen : TObject {
    std::vector<TObject*> data;
};

TObject* Observe(int, TObject* data, TObject* context) {
    static_cast<Seen*>(context)->data.push_back(data);
    return data;
}

TEST(Hooks, NullResultHidesTheDataFromLaterHooks) {
    const int id = AllocHookId();
    Seen seen;
    AddHook(id, Swallow, nullptr, 1);
    AddHook(id, Observe, &seen, 0);
    Trail trail;
    EXPECT_EQ(RunHooks(id, &trail), nullptr);
    EXPECT_EQ(seen.data, std::vector<TObject*>{nullptr});
}

TEST(Hooks, RemoveTakesTheFirstEntryWithTheSameFunctionAndContext) {
    const int id = AllocHookId();
    Name a("a"), b("b");
    AddHook(id, Record, &a, 0);
    AddHook(id, Record, &b, 0);
    AddHook(id, Record, &a, 0);
    RemoveHook(id, Record, &a);
    EXPECT_EQ(Chain(id), (std::vector<std::string>{"b", "a"}));
    RemoveHook(id, Record, &b);
    RemoveHook(id, Swallow, &a);  // no such entry: nothing changes
    EXPECT_EQ(Chain(id), std::vector<std::string>{"a"});
}

TEST(Hooks, NoDuplicateCheck) {
    const int id = AllocHookId();
    Name a("a");
    AddHook(id, Record, &a, 0);
    AddHook(id, Record, &a, 0);
    EXPECT_EQ(Chain(id), (std::vector<std::string>{"a", "a"}));
}

TEST(Hooks, AnUnknownIdPassesTheDataThrough) {
    Trail trail;
    EXPECT_EQ(RunHooks(AllocHookId(), &trail), &trail);
}

}  // namespace
