// The boxes that received MIDI raises never nest: a flood of short dumps opens one box, which
// counts the rest.
#include "DumpFixture.h"

#include "core/app/Additions_Module.h"
#include "support/FakeUserMessage.h"
#include "core/midi/ReceivedNotices.h"

namespace {

const QByteArray ShortDump("\xF0\x01\x2F\x02\xF7", 5);

// Stands in for the message box: while it is "open" it runs the given work, as the box's own
// event loop would run what arrives meanwhile, and it records how deep boxes nest.
class ModalBoxes
{
public:
    explicit ModalBoxes(std::function<void()> whileOpen) : m_whileOpen(std::move(whileOpen))
    {
        m_boxes.onShow = [this](const QString &text) {
            ReceivedNotices::takeOpening();
            texts << text;
            ++depth;
            maxDepth = std::max(maxDepth, depth);
            if (texts.size() == 1 && m_whileOpen)
                m_whileOpen();
            closingTexts << ReceivedNotices::openText();
            --depth;
        };
    }

    QStringList texts;        // as each box opened
    QStringList closingTexts; // as each box closed, with its count
    int depth = 0;
    int maxDepth = 0;

private:
    std::function<void()> m_whileOpen;
    FakeUserMessage m_boxes;
};

class ReceivedNoticesTest : public DumpFixture
{
protected:
    void SetUp() override
    {
        DumpFixture::SetUp();
        ReceivedNotices::reset();
        Additions_Module::QUITED() = false;
    }
    void TearDown() override
    {
        DumpFixture::TearDown();
        ReceivedNotices::reset();
        Additions_Module::QUITED() = false;
    }
};

} // namespace

TEST_F(ReceivedNoticesTest, TenThousandShortDumpsOpenOneBoxThatCountsTheRest)
{
    constexpr int Dumps = 10000;
    ModalBoxes boxes([] {
        for (int n = 1; n < Dumps; ++n) {
            MIDI_Module::receiveSynthPacket(ShortDump);
            QCoreApplication::sendPostedEvents();
        }
    });
    MIDI_Module::receiveSynthPacket(ShortDump);
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(boxes.maxDepth, 1);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.first(), QStringLiteral("PROGRAM EDIT BUFFER DUMP len:( 5) F0 1 2F 2 F7"));
    ASSERT_EQ(boxes.closingTexts.size(), 1);
    EXPECT_TRUE(boxes.closingTexts.first().endsWith(QStringLiteral("\n\n... and 9,999 more")))
        << boxes.closingTexts.first().toStdString();
    EXPECT_FALSE(ReceivedNotices::isOpen());
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(9999));

    // Once it is closed, the next notice opens a box of its own, counting from nothing.
    MIDI_Module::receiveSynthPacket(ShortDump);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts.last(), boxes.texts.first());
}

TEST_F(ReceivedNoticesTest, NoticesOfAnotherKindWaitForTheOpenBoxAndAreCountedToo)
{
    struct Case
    {
        const char *name;
        QStringList arrivingWhileOpen; // "kind:text"
        QStringList shown;             // every box, with its count as it closed
    };
    const Case cases[] = {
        {"same kind", {"a:A2", "a:A3"}, {"A1\n\n... and 2 more"}},
        {"another kind", {"b:B1"}, {"A1", "B1"}},
        {"both, counted apart", {"b:B1", "a:A2", "b:B2", "b:B3"}, {"A1\n\n... and 1 more", "B1\n\n... and 2 more"}},
        {"a text is its own kind", {":T", ":T", ":U"}, {"A1", "T\n\n... and 1 more", "U"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReceivedNotices::reset();
        ModalBoxes boxes([&c] {
            for (const QString &notice : c.arrivingWhileOpen)
                ReceivedNotices::tell(notice.section(':', 1), notice.section(':', 0, 0));
        });
        ReceivedNotices::tell("A1", "a");
        EXPECT_EQ(boxes.maxDepth, 1);
        EXPECT_EQ(boxes.closingTexts, c.shown);
    }
}

TEST_F(ReceivedNoticesTest, AfterAQuitSavedEverythingNoBoxOpens)
{
    ModalBoxes boxes([] {
        ReceivedNotices::tell("B1", "b");
        Additions_Module::QUITED() = true;
    });
    ReceivedNotices::tell("A1", "a");
    ReceivedNotices::tell("A2", "a");
    EXPECT_EQ(boxes.texts, QStringList{"A1"});
}
