// The session's single windows: one per kind, held weakly, each session its own, and all of a
// session's deleted at once without deleting one twice.
#include "core/app/OpenWindows.h"

#include "core/app/Session.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Two kinds, named as SingleWindow names them: by an object's address.
constexpr char FirstKind = 0;
constexpr char SecondKind = 0;

} // namespace

TEST(OpenWindowsTest, EachKindHoldsItsOneWindowWeakly)
{
    OpenWindows open;
    EXPECT_EQ(open.held(&FirstKind), nullptr);
    auto *first = new QObject;
    auto *second = new QObject;
    open.hold(&FirstKind, first);
    open.hold(&SecondKind, second);
    EXPECT_EQ(open.held(&FirstKind), first);
    EXPECT_EQ(open.held(&SecondKind), second);
    // A destroyed window leaves no pointer; the other kind keeps its own.
    delete first;
    EXPECT_EQ(open.held(&FirstKind), nullptr);
    EXPECT_EQ(open.held(&SecondKind), second);
    // A new window of a kind replaces the one held; null forgets it.
    QObject replacement;
    open.hold(&SecondKind, &replacement);
    EXPECT_EQ(open.held(&SecondKind), &replacement);
    open.hold(&SecondKind, nullptr);
    EXPECT_EQ(open.held(&SecondKind), nullptr);
    delete second;
}

TEST(OpenWindowsTest, DeletingAllGoesFromTheLatestAndDeletesAChildOnlyWithItsParent)
{
    constexpr char ThirdKind = 0;
    OpenWindows open;
    QStringList gone;
    auto note = [&gone](QObject *window, const char *name) {
        window->setObjectName(QString::fromLatin1(name));
        QObject::connect(window, &QObject::destroyed, [&gone, name] { gone << QString::fromLatin1(name); });
    };
    auto *earliest = new QObject;
    auto *parent = new QObject;
    auto *child = new QObject(parent);
    note(earliest, "earliest");
    note(parent, "parent");
    note(child, "child");
    open.hold(&FirstKind, earliest);
    // The child is held before its parent: the parent goes first and takes it along.
    open.hold(&SecondKind, child);
    open.hold(&ThirdKind, parent);
    open.deleteAll();
    EXPECT_EQ(gone, (QStringList{"parent", "child", "earliest"}));
    EXPECT_EQ(open.held(&FirstKind), nullptr);
    EXPECT_EQ(open.held(&SecondKind), nullptr);
    EXPECT_EQ(open.held(&ThirdKind), nullptr);
}

// The session in use holds the windows: a session made afresh has none, and the one before it
// has its own back once the fresh one goes.
TEST(OpenWindowsTest, EachSessionHoldsItsOwnWindows)
{
    QObject window;
    OpenWindows::ofSession()->hold(&FirstKind, &window);
    EXPECT_EQ(OpenWindows::ofSession(), &session().openWindows);
    {
        SessionScope fresh;
        EXPECT_EQ(OpenWindows::ofSession(), &fresh.get().openWindows);
        EXPECT_EQ(OpenWindows::ofSession()->held(&FirstKind), nullptr);
    }
    EXPECT_EQ(OpenWindows::ofSession()->held(&FirstKind), &window);
}
