/*
 * Checks the menu Pad_Pop builds and what it returns, using a scripted presenter that keeps the
 * root it was shown and answers with a tag chosen from it. The tree has NONE first, then the
 * parameter groups with one child per tag, then two direct items. Picking NONE returns -1, a
 * dismissal 10000, and any other pick its tag.
 */
#include "GeneratorFixture.h"

#include "support/FakeMenuPresenter.h"

#include <functional>

// The chooser with a scripted presenter that records the menu and answers with a pick.
class Chooser : public GeneratorTest
{
protected:
    // Installs a presenter that answers with the tag of the item `pick` finds (-1: dismissal).
    void script(std::function<qint64(const MenuNode &)> pick)
    {
        // Keeps a copy of the root so the tests can inspect the menu after Pad_Pop returns.
        presenter.onPopUp = [this, pick](const MenuNode &root, int) {
            shown = root;
            return pick(root);
        };
    }
    static std::vector<qint64> tagsOf(const MenuNode &sub)
    {
        std::vector<qint64> out;
        // Untagged children show as -999, which matches no entry tag, so a tag list containing one
        // compares unequal.
        for (const MenuNode &n : sub.children)
            out.push_back(n.tag.value_or(-999));
        return out;
    }
    // Both ends are included.
    static std::vector<qint64> range(qint64 from, qint64 to)
    {
        std::vector<qint64> out;
        for (qint64 i = from; i <= to; ++i)
            out.push_back(i);
        return out;
    }
    MenuNode shown;
    FakeMenuPresenter presenter;
};

TEST_F(Chooser, FifteenTopItemsWithTheGroupsOfferedInOrder)
{
    script([](const MenuNode &) { return qint64(-1); });
    gen.Pad_Pop();
    ASSERT_EQ(shown.children.size(), 15u);
    EXPECT_EQ(shown.children[0].text, QStringLiteral("NONE"));
    struct Case { size_t position; const char *caption; std::vector<qint64> tags; };
    // Groups follow this order, not tag order: CONTROLS, tags 106 to 110, comes after CLOCK, and
    // tags 77 to 92 and 101 to 105 belong to none of these groups.
    const Case cases[] = {
        {1, "OSCILLATORS", range(0, 16)},   {2, "AMPLIFIER", range(17, 24)},
        {3, "AUXILIARY ENV.", range(25, 33)}, {4, "LOWPASS FILTER", range(34, 45)},
        {5, "EFFECT", range(46, 52)},        {6, "LFO", range(53, 76)},
        {7, "MODULATION", range(93, 100)},   {8, "GLIDE", range(111, 114)},
        {9, "UNISON", range(115, 118)},      {10, "MISCELLANEOUS", range(119, 123)},
        {11, "CLOCK", range(124, 125)},      {12, "CONTROLS", range(106, 110)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(shown.children[c.position].text, QString::fromLatin1(c.caption));
        EXPECT_EQ(tagsOf(shown.children[c.position]), c.tags);
    }
    EXPECT_EQ(shown.children[13].text, QStringLiteral("LPF Cutoff"));
    EXPECT_EQ(shown.children[13].tag, 34);
    EXPECT_EQ(shown.children[14].text, QStringLiteral("Resonance"));
    EXPECT_EQ(shown.children[14].tag, 35);

    // Searches the whole tree for a tagged item with this text, so the checks below hold at any
    // depth.
    std::function<bool(const MenuNode &, const QString &)> lists = [&](const MenuNode &n, const QString &t) {
        if (n.text == t && n.tag)
            return true;
        for (const MenuNode &c : n.children)
            if (lists(c, t))
                return true;
        return false;
    };
    // Modulation source and destination items are offered nowhere, while the filter envelope
    // amount is.
    EXPECT_FALSE(lists(shown, QStringLiteral("MOD 1 Source")));
    EXPECT_FALSE(lists(shown, QStringLiteral("ModW Destin.")));
    EXPECT_TRUE(lists(shown, QStringLiteral("LPF Env Amount")));
}

TEST_F(Chooser, AnswersTheChoiceNoneOrNothing)
{
    struct Case { const char *what; std::function<qint64(const MenuNode &)> pick; qint64 expected; };
    // LFO is top item 6 and starts at tag 53, so its fifteenth child has tag 53 + 14 = 67.
    const Case cases[] = {
        {"NONE", [](const MenuNode &r) { return *r.children[0].tag; }, -1},
        {"dismissed", [](const MenuNode &) { return qint64(-1); }, 10000},
        {"LFO 3 Amount", [](const MenuNode &r) { return *r.children[6].children[14].tag; }, 67},
        {"Resonance", [](const MenuNode &r) { return *r.children[14].tag; }, 35},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        script(c.pick);
        EXPECT_EQ(gen.Pad_Pop(), c.expected);
    }
}
