// The callbacks registered with a list: run in the order they registered for as long as their
// registration lives, safely when a callback adds or removes callbacks (or takes the list away)
// while it runs, and with registrations that outlive their list.
#include <gtest/gtest.h>

#include "core/app/CallbackList.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace {

TEST(CallbackList, RunsEachRegisteredCallbackInOrderUntilItsRegistrationGoes)
{
    CallbackList<QStringList &, int> list;
    EXPECT_TRUE(list.empty());
    QStringList seen;
    list.call(seen, 0);
    EXPECT_TRUE(seen.isEmpty());

    Registration first = list.add([](QStringList &out, int n) { out << QStringLiteral("first %1").arg(n); });
    Registration none = list.add(nullptr); // an empty callback is skipped
    std::optional<Registration> second =
        list.add([](QStringList &out, int n) { out << QStringLiteral("second %1").arg(n); });
    EXPECT_FALSE(list.empty());
    list.call(seen, 1);
    // The arguments reach every callback as given (here the list, by reference).
    EXPECT_EQ(seen, QStringList({"first 1", "second 1"}));

    // Moved, a registration still stands; reset or gone, it is taken away at once.
    Registration moved = std::move(first);
    second.reset();
    seen.clear();
    list.call(seen, 2);
    EXPECT_EQ(seen, QStringList({"first 2"}));
    moved.reset();
    none.reset();
    EXPECT_TRUE(list.empty());
    seen.clear();
    list.call(seen, 3);
    EXPECT_TRUE(seen.isEmpty());
}

// What the first of three callbacks does to the list while a call runs, and which callbacks run in
// that call and in the next one. The others record their names.
TEST(CallbackList, ACallbackMayAddOrRemoveCallbacksWhileItRuns)
{
    enum class Action { RemovesItself, RemovesTheLast, RemovesAllOthers, AddsOne, TakesTheListAway };
    struct Case
    {
        const char *name;
        Action action;
        QStringList thisCall;
        QStringList nextCall;
    };
    const Case cases[] = {
        {"removes itself", Action::RemovesItself, {"first", "middle", "last"}, {"middle", "last"}},
        // A callback removed before its turn does not run: its owner may be gone with it.
        {"removes the last", Action::RemovesTheLast, {"first", "middle"}, {"first", "middle"}},
        {"removes all others", Action::RemovesAllOthers, {"first"}, {"first"}},
        // One added while a call runs first runs in the next call.
        {"adds one", Action::AddsOne, {"first", "middle", "last"}, {"first", "middle", "last", "added"}},
        // The callbacks of a list taken away while it calls them still run to the end of the call.
        {"takes the list away", Action::TakesTheListAway, {"first", "middle", "last"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto list = std::make_unique<CallbackList<>>();
        CallbackList<> *calling = list.get();
        QStringList runs;
        std::optional<Registration> first;
        std::optional<Registration> middle;
        std::optional<Registration> last;
        std::optional<Registration> added;
        first = list->add([&] {
            runs << QStringLiteral("first");
            switch (c.action) {
            case Action::RemovesItself: first.reset(); break;
            case Action::RemovesTheLast: last.reset(); break;
            case Action::RemovesAllOthers:
                middle.reset();
                last.reset();
                break;
            case Action::AddsOne:
                if (!added)
                    added = calling->add([&runs] { runs << QStringLiteral("added"); });
                break;
            case Action::TakesTheListAway: list.reset(); break;
            }
        });
        middle = list->add([&runs] { runs << QStringLiteral("middle"); });
        last = list->add([&runs] { runs << QStringLiteral("last"); });

        calling->call();
        EXPECT_EQ(runs, c.thisCall);
        runs.clear();
        if (list)
            list->call();
        EXPECT_EQ(runs, c.nextCall);
        // The registrations go after the list in the last case: they touch nothing.
        first.reset();
        middle.reset();
        last.reset();
        added.reset();
    }
}

// A registration that outlives its list (a panel made in an earlier session) takes nothing away
// when it goes, and a later list's callbacks stay.
TEST(CallbackList, ARegistrationOutlivingItsListTouchesNothing)
{
    int earlierRuns = 0;
    int laterRuns = 0;
    std::optional<Registration> earlier;
    {
        CallbackList<> gone;
        earlier = gone.add([&earlierRuns] { ++earlierRuns; });
    }
    CallbackList<> later;
    Registration stays = later.add([&laterRuns] { ++laterRuns; });
    earlier.reset();
    later.call();
    EXPECT_EQ(earlierRuns, 0);
    EXPECT_EQ(laterRuns, 1);
    EXPECT_FALSE(later.empty());
}

} // namespace
