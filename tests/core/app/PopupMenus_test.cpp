/*
 * Checks how a list of strings becomes a menu tree: "-" becomes a separator, empty texts leave no
 * node, and each choosable item is tagged with its 1-based position in the input list.
 * PopMenuResult turns that tag back into a 0-based index. The category menu has 26 entries, tagged
 * by category number, for both a long and a one-name list.
 */
#include <gtest/gtest.h>

#include "core/app/PopupMenus.h"

namespace {

TEST(PopMenuTreeTest, SeparatorsAndEmptyTextsKeepPositions)
{
    // Input positions run 1 to 4. "A" is 1, "-" becomes an untagged separator, and the empty text
    // at 3 leaves no node. "B" keeps tag 4 even so, which gives 3 children, 2 of them choosable.
    const MenuNode root = Program_Module::PopMenuTree({"A", "-", "", "B"});
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0].text, "A");
    EXPECT_EQ(root.children[0].tag, 1);
    EXPECT_TRUE(root.children[1].separator);
    EXPECT_FALSE(root.children[1].tag.has_value());
    EXPECT_EQ(root.children[2].text, "B");
    EXPECT_EQ(root.children[2].tag, 4);
    EXPECT_EQ(root.choosableCount(), 2);
}

TEST(PopMenuTreeTest, NothingToChooseFromEmptyLists)
{
    EXPECT_EQ(Program_Module::PopMenuTree({}).choosableCount(), 0);
    EXPECT_EQ(Program_Module::PopMenuTree({"", "", ""}).choosableCount(), 0);
}

TEST(PopMenuResultTest, TagBecomesListPosition)
{
    struct Case
    {
        std::optional<qint64> tag;
        qint64 result;
    };
    // A missing tag or tag 0 means nothing was chosen and gives -1. Any other tag gives tag minus
    // one, e.g. 4 gives 3.
    const Case cases[] = {{std::nullopt, -1}, {0, -1}, {1, 0}, {4, 3}, {7, 6}};
    for (const Case &c : cases)
        EXPECT_EQ(Program_Module::PopMenuResult(c.tag), c.result);
}

TEST(CategoryMenuTreeTest, TwentySixCategoriesTaggedByNumber)
{
    QStringList names;
    for (int i = 0; i < 31; ++i)
        names << QStringLiteral("cat %1").arg(i);
    const MenuNode root = Declaration_Module::CategoryMenuTree(names);
    // Only the first 26 of the 31 names are used, and each is tagged by its index.
    ASSERT_EQ(root.children.size(), 26u);
    for (qint64 c = 0; c < 26; ++c) {
        EXPECT_FALSE(root.children[size_t(c)].separator);
        EXPECT_EQ(root.children[size_t(c)].tag, c);
        EXPECT_EQ(root.children[size_t(c)].text, names[c]);
    }
}

TEST(CategoryMenuTreeTest, ShortNameListGivesEmptyTexts)
{
    const MenuNode root = Declaration_Module::CategoryMenuTree({"only"});
    ASSERT_EQ(root.children.size(), 26u);
    EXPECT_EQ(root.children[0].text, "only");
    // A list shorter than 26 names still gives 26 children; each position without a name gets an
    // empty text.
    EXPECT_TRUE(root.children[25].text.isEmpty());
}

} // namespace
