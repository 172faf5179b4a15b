// The poly "Sequencer Functions" window in the whole program against the simulated instrument:
// each function and riff changes only the ticked tracks, records one undo step before the change
// and sends the edit buffer once; without a ticked track nothing happens but the warning.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "PolyJackFixture.h"

#include "controls/HorScrollClass.h"
#include "controls/LedCheckBox.h"
#include "controls/SimpleLabel.h"
#include "sequencer/PolySeq_Functions_Module.h"

#include <QListWidget>

#include <functional>

using PolyFunctionsOverJack = PolyJackFixture;

namespace {

// Presses and releases the mouse at the centre of the one row with exactly this text. If no row or
// more than one matches, the ASSERT fails the test and returns before any click.
void pressRow(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << qPrintable(text);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

// The tracks (0-5) whose bytes differ between the two images; -1 for a byte outside every track
// of layer A's poly sequence.
QSet<int> changedTracks(const QByteArray &before, const QByteArray &after)
{
    QSet<int> tracks;
    // Walks only the first image's length, so the second must be at least as long. Bytes 256 to
    // 1023 are layer A's six 128-byte track blocks; for example, byte 700 maps to track
    // (700-256)/128 = 3.
    for (int i = 0; i < before.size(); ++i) {
        if (before.at(i) != after.at(i))
            tracks.insert(i >= 256 && i < 1024 ? (i - 256) / 128 : -1);
    }
    return tracks;
}

} // namespace

TEST_F(PolyFunctionsOverJack, TransposeUpOnTracksOneAndThreeIsOneUndoStepAndOneDump)
{
    seqPOLY *w = openPoly(Layer::A);
    ASSERT_NE(w, nullptr);
    SeqPFun *f = openFunctions(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Layer_ID, Layer::A);
    EXPECT_EQ(f->StartCap()->xCaption, QStringLiteral("1"));
    EXPECT_EQ(f->EndCap()->xCaption, QStringLiteral("16"));
    // Ticks the first and third track boxes, indexes 0 and 2.
    click(f->TrE(0), f->TrE(0)->rect().center());
    click(f->TrE(2), f->TrE(2)->rect().center());
    EXPECT_TRUE(f->TrE(0)->Value);
    EXPECT_TRUE(f->TrE(2)->Value);
    (void)received();

    // The image and the undo count are taken after the earlier traffic was drained, so only the
    // function's own effects are measured.
    const QByteArray before = edit().image();
    const int steps = newUpdateModule::UNDO_PARAM().undoCount();
    pressRow(f->List2(), QStringLiteral("Transpose Up"));

    EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), steps + 1);
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().UndoText, QStringLiteral("Undo Transpose Up"));
    EXPECT_EQ(changedTracks(before, edit().image()), (QSet<int>{0, 2}));
    // Untied notes inside the sequence went up a semitone; the rest and the tied step stayed.
    for (int t : {0, 2}) {
        for (int s = 0; s < 16; ++s) {
            const int at = 256 + 128 * t + s;
            // In the poly image step 3 is a rest and step 5 is tied, so their note bytes stay.
            // Every other step from 0 to 15 rises by one; for example, track 2 step 0 goes from 50
            // to 51, while its tied step 5 stays at 55+128 = 183.
            const int raised = s == 3 || s == 5 ? 0 : 1;
            EXPECT_EQ(edit().byteAt(at), quint8(before.at(at)) + raised) << "track " << t << " step " << s;
        }
    }
    const QList<QByteArray> sent = received();
    // The function must produce exactly one message, the edit buffer dump.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(isEditDump(sent.first()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return sim.editBuffer() == edit().image(); }, PatienceMs));

    // Undo brings back the bytes from before the click, here and on the instrument.
    newUpdateModule::UNDO_PARAM().Function_Undo();
    // Undo restores the local image at once; the instrument's copy is then awaited, because the
    // dump arrives asynchronously.
    EXPECT_EQ(edit().image(), before);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.editBuffer() == before; }, PatienceMs));
}

TEST_F(PolyFunctionsOverJack, EveryFunctionAndRiffOnce)
{
    seqPOLY *w = openPoly(Layer::A);
    ASSERT_NE(w, nullptr);
    SeqPFun *f = openFunctions(w);
    ASSERT_NE(f, nullptr);
    // Tracks 2 and 5, steps 3 to 12.
    click(f->TrE(1), f->TrE(1)->rect().center());
    click(f->TrE(4), f->TrE(4)->rect().center());
    // Scroll positions count from zero, so 2 and 11 show as steps 3 and 12.
    f->ScrStart()->SetPosition(2, true);
    f->ScrEnd()->SetPosition(11, true);
    EXPECT_EQ(f->StartCap()->xCaption, QStringLiteral("3"));
    EXPECT_EQ(f->EndCap()->xCaption, QStringLiteral("12"));
    (void)received();

    SeqPolyClass &s = *Declaration_Module::EVL_SEQ;
    using Apply = std::function<void(qint64 track)>;
    // Wraps a chord name into an Apply that runs that riff on one layer-A track, giving the
    // expected bytes for a riff row.
    auto riff = [&s](const char *name) {
        return Apply([&s, name](qint64 t) { s.PS_ApplyRiffSeqence(Layer::A, t, PolySeq_Functions_Module::MakeChord(QString::fromLatin1(name))); });
    };
    struct Row
    {
        const char *name;
        bool function;     // a row of the function list, else of the riff list
        const char *caption;
        Apply apply;       // what the row does to one track; none: random
        int rangeStart;    // the range after the row, counted from 1
        int rangeEnd;
    };
    const std::vector<Row> rows = {
        {"Transpose Up", true, "Transpose Up", [&s](qint64 t) { s.PS_ApplyTranspose(Layer::A, t, 1); }, 3, 12},
        {"Transpose Dn", true, "Transpose Dn", [&s](qint64 t) { s.PS_ApplyTranspose(Layer::A, t, -1); }, 3, 12},
        {"Transpose Oct. Up", true, "Transpose Oct. Up", [&s](qint64 t) { s.PS_ApplyTranspose(Layer::A, t, 12); }, 3, 12},
        {"Transpose Oct. Dn", true, "Transpose Oct. Dn", [&s](qint64 t) { s.PS_ApplyTranspose(Layer::A, t, -12); }, 3, 12},
        {"Shift Right", true, "Shift Right", [&s](qint64 t) { s.PS_ApplyShift_Right(Layer::A, t); }, 4, 13},
        {"Shift Left", true, "Shift Left", [&s](qint64 t) { s.PS_ApplyShift_Left(Layer::A, t); }, 3, 12},
        {"Cycle Left", true, "Cycle Left", [&s](qint64 t) { s.PS_ApplyCycle_Left(Layer::A, t); }, 3, 12},
        {"Cycle Right", true, "Cycle Right", [&s](qint64 t) { s.PS_ApplyCycle_Right(Layer::A, t); }, 3, 12},
        {"Randomize", true, "Randomize", {}, 3, 12},
        {"Basic", false, "riffs", riff("Basic"), 3, 12},
        {"Major", false, "riffs", riff("Major"), 3, 12},
        {"Minor", false, "riffs", riff("Minor"), 3, 12},
        {"Major(2)", false, "riffs", riff("Major(2)"), 3, 12},
        {"Minor(2)", false, "riffs", riff("Minor(2)"), 3, 12},
        {"Major 7", false, "riffs", riff("Major 7"), 3, 12},
        {"Minor 7", false, "riffs", riff("Minor 7"), 3, 12},
        {"Major 7 (2)", false, "riffs", riff("Major 7 (2)"), 3, 12},
        {"Minor 7 (2)", false, "riffs", riff("Minor 7 (2)"), 3, 12},
        {"Roll Up", false, "riffs", riff("Roll Up"), 3, 12},
        {"Roll Down", false, "riffs", riff("Roll Down"), 3, 12},
        {"Reset Track", true, "Reset Track", [&s](qint64 t) { s.PS_ApplyResetTrack(Layer::A, t); }, 3, 12},
    };
    // Each row starts from the image the previous row left, so the rows run one after another on
    // the same sequence.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray before = edit().image();
        QByteArray expected;
        // Runs the same call directly on track indexes 1 and 4 (the ticked tracks 2 and 5) to get
        // the expected image. It then puts the old bytes back, so the click starts from the same
        // image.
        if (row.apply) {
            row.apply(1);
            row.apply(4);
            expected = edit().image();
            edit().SetData(before);
        }
        const int steps = newUpdateModule::UNDO_PARAM().undoCount();
        pressRow(row.function ? f->List2() : f->List11(), QString::fromLatin1(row.name));

        EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), steps + 1);
        EXPECT_EQ(newUpdateModule::UNDO_PARAM().UndoText, QStringLiteral("Undo ") + QLatin1String(row.caption));
        if (row.apply) {
            EXPECT_EQ(edit().image(), expected);
        }
        // The changed tracks must be a subset of {1, 4}; a -1 from any byte outside layer A's
        // tracks fails the check. This is the only bound on Randomize, which has no expected
        // image.
        EXPECT_TRUE((QSet<int>{1, 4}).contains(changedTracks(before, edit().image()))) << "a byte outside tracks 2 and 5";
        EXPECT_EQ(f->StartCap()->xCaption, QString::number(row.rangeStart));
        EXPECT_EQ(f->EndCap()->xCaption, QString::number(row.rangeEnd));
        EXPECT_TRUE(f->List2()->selectedItems().isEmpty());
        const QList<QByteArray> sent = received();
        ASSERT_EQ(sent.size(), 1);
        ASSERT_TRUE(isEditDump(sent.first()));
        // Compares the dump's payload with the local image over the first 2046 bytes only.
        EXPECT_EQ(Ver2Sysex::parseEditBufferDump(sent.first()).value_or(QByteArray()).left(2046), edit().image().left(2046));
    }
    // With tracks ticked, no row ever showed the no-track warning.
    EXPECT_TRUE(f->Stat()->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([this] { return sim.editBuffer() == edit().image(); }, PatienceMs));
}

TEST_F(PolyFunctionsOverJack, WithoutATickedTrackOnlyTheWarningShows)
{
    // Layer B is opened with no track ticked, so every row should stop at the warning.
    seqPOLY *w = openPoly(Layer::B);
    ASSERT_NE(w, nullptr);
    SeqPFun *f = openFunctions(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Layer_ID, Layer::B);
    (void)received();
    const QByteArray before = edit().image();
    const int steps = newUpdateModule::UNDO_PARAM().undoCount();
    for (QListWidget *list : {f->List2(), f->List11()}) {
        for (int row = 0; row < list->count(); ++row) {
            // Calls the timer's action before each press, so the checks see what this press leaves
            // rather than what the previous row left.
            f->Timer1_Action();
            pressRow(list, list->item(row)->text());
            SCOPED_TRACE(qPrintable(list->item(row)->text()));
            EXPECT_TRUE(f->Stat()->isVisible());
            EXPECT_EQ(f->Stat()->xCaption, QStringLiteral("No track selected. Select tracks 1 - 6."));
            // The warning label must sit at y 310 in the window.
            EXPECT_EQ(f->Stat()->y(), 310);
            EXPECT_TRUE(f->Timer1()->isActive());
        }
    }
    // After every row of both lists, the image, the undo count and the outgoing MIDI are all
    // unchanged.
    EXPECT_EQ(edit().image(), before);
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), steps);
    EXPECT_EQ(received(), QList<QByteArray>());
}

#endif
