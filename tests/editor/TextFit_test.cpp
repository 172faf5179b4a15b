// Every text the main window draws fits its box, on every page of every view, and so do the
// texts of the About view.
#include "EditXFixture.h"
#include "IntroFixture.h"
#include "support/TextFit.h"
#include "app/Screenshots.h"

#include "controls/Back_Module.h"
#include "controls/QlbGridCont.h"
#include "controls/QlbVirContPainter.h"
#include "controls/SkinArt.h"
#include "controls/SkinFonts.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/Preferences_Module_Editor.h"
#include "editor/Group_Class.h"
#include "generator/GenFilters_cont.h"
#include "library/NewLibrary_Module.h"
#include "core/model/ProgramLayout.h"
#include "core/model/ControlTypes.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_ValueTexts.h"

#include <QAction>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <functional>
#include <map>
#include <set>
#include <vector>
#include <QCoreApplication>
#include <QSettings>

namespace {

using MainWindowTexts = EditXFixture;

// Puts each problem text found on its own line for the failure message.
QString joined(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

// A page of the main window and how a user shows it.
struct Page
{
    // Used in the trace and, cleaned, in the screenshot's file name.
    const char *name;
    std::function<void()> show;
};

// The six pages of the voice view, chosen from the Voice menu.
std::vector<Page> voicePages(EditX *window)
{
    // Builds, for a menu item's object name, a closure that triggers that item; the item is looked
    // up when the page is shown, not when the list is built.
    const auto item = [window](const char *name) {
        return [window, name] { window->menu()->item(QString::fromLatin1(name))->trigger(); };
    };
    return {
        {"OSC / CLOCK", item("ParametersOSCCLOCK")},
        {"AMP / LPF", item("ParametersAMPLPF")},
        {"EFFECT / AUX", item("ParametersEFFECTAUX")},
        {"LFO", item("ParametersLFO")},
        {"MODULATION", item("ParametersMODULATION")},
        {"CONTROLS", item("ParametersCONTROLS")},
    };
}

// The non-voice views are shown through OrganizeEdit directly rather than through a menu item.
Page viewPage(const char *name, MainView v)
{
    return {name, [v] { V2_FunctionsModule::OrganizeEdit(v); }};
}

} // namespace

TEST_F(MainWindowTexts, EveryPageOfEveryView)
{
    openWindow();
    resizeArea(1024, 746);
    // Clears Block_Ed and displays the sound before any page is shown, as the later tests also do.
    V2_FunctionsModule::Block_Ed() = false;
    Declaration_Module::EVL_EDIT().Display_Sound();

    std::vector<Page> pages = voicePages(window);
    // Six voice pages plus banks, morpher, genetics and globals: ten pages checked at the 1024 x
    // 746 area.
    for (const Page &page : {viewPage("view 1", MainView::Banks), viewPage("view 3", MainView::Morpher),
                             viewPage("view 4", MainView::Genetics), viewPage("view 6", MainView::Globals)})
        pages.push_back(page);
    for (const Page &page : pages) {
        SCOPED_TRACE(page.name);
        page.show();
        // Lets pending layout and paint events run, so the newly shown page is measured as it will
        // be drawn.
        QCoreApplication::processEvents();
        // Reset for each page, so the check that more than 10 texts were measured counts this page
        // only; a page that drew nothing cannot pass by having nothing to overflow.
        TextFit::checkedTexts = 0;
        const QStringList found = TextFit::overflowsUnder(window);
        EXPECT_GT(TextFit::checkedTexts, 10);
        QString file = QStringLiteral("EditX-") + QString::fromLatin1(page.name);
        // Every run of characters other than letters, digits and hyphens becomes one underscore:
        // "EditX-OSC / CLOCK" becomes "EditX-OSC_CLOCK".
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]+")), QStringLiteral("_"));
        // The screenshot is saved before the fit check, so a failing page still leaves its
        // picture.
        EXPECT_TRUE(saveScreenshot(*window, file));
        EXPECT_TRUE(found.isEmpty()) << qPrintable(joined(found));
    }
}

TEST_F(MainWindowTexts, NothingIsCutOrOverlappingInAnyViewAtTheSizesAUserMeets)
{
    // The first rows of the four user banks: 20-letter names, "- Not Assigned -" beside the
    // effect's "OFF", and every text of the right-hand column.
    const QStringList names{QStringLiteral("Analog Brass Section"), QStringLiteral("MASSIVE WOBBLE DRONE"),
                            QStringLiteral("Warm Wide Pad Wow II"), QStringLiteral("Bell Mallet Marimbas")};
    // Copies of the 32 slots in bank-then-row order, put back at the end by the same two loops.
    std::vector<V2_program> kept;
    for (int bank = 0; bank < 4; ++bank) {
        for (int row = 0; row < 8; ++row) {
            V2_program &slot = Declaration_Module::V2_PROG()[size_t(bank)][size_t(row)];
            kept.emplace_back();
            kept.back().CopyFrom(slot);
            V2_program p;
            p.INITIALIZE();
            // The names rotate by bank plus row: bank 1, row 2 gets name 3, "Bell Mallet
            // Marimbas", as A and name 0, "Analog Brass Section", as B.
            p.SetNameA(names[(bank + row) % names.size()].toLatin1());
            p.SetNameB(names[(bank + row + 1) % names.size()].toLatin1());
            // Category 0 on rows 0, 3 and 6, otherwise the row number; effect 0 on even rows and 3
            // on odd; arpeggiator on for odd rows; unison on rows 0 to 3; tempo 120 to 127.
            p.setByteAt(ProgramLayout::CategoryByte, row % 3 == 0 ? 0 : row);
            p.setByteAt(ProgramLayout::EffectType, row % 2 == 0 ? 0 : 3);
            p.setByteAt(ProgramLayout::ArpOnOff, row % 2);
            p.setByteAt(ProgramLayout::Unison, row < 4 ? 1 : 0);
            p.setByteAt(ProgramLayout::ClockBpm, 120 + row);
            slot.CopyFrom(p);
        }
    }
    // The library's category names, one of them renamed to the longest a name may be.
    V2_program::setCategoryNameProvider([](qint64 category) {
        // Only category 5, the category of row 5 in each bank, gets the 20-letter name; the rest
        // keep the library defaults.
        return category == 5 ? QStringLiteral("Atmospheric Pad Wide") : NewLibrary_Module::Default_Category(category);
    });
    openWindow();
    V2_FunctionsModule::Block_Ed() = false;
    Declaration_Module::EVL_EDIT().Display_Sound();

    // Shows the banks view and then switches its list to the given mode, 0, 1 or 2, matching the
    // page names below.
    const auto banks = [](int mode) {
        return [mode] {
            V2_FunctionsModule::OrganizeEdit(MainView::Banks);
            NewLibrary_Module::Change_List_View_Mode(mode);
        };
    };
    std::vector<Page> pages = voicePages(window);
    for (const Page &page : {Page{"banks, Expanded", banks(0)}, Page{"banks, Names only", banks(1)},
                             Page{"banks, Names and Categories", banks(2)}, viewPage("Morpher", MainView::Morpher),
                             viewPage("Program Genetics", MainView::Genetics),
                             viewPage("global settings", MainView::Globals)})
        pages.push_back(page);
    // The window as it first opens on a 1600 x 1200 screen, and full screen on the screens
    // users have.
    resizeArea(1024, 746);
    // Empty editor preferences, so EditXBounds works from defaults and not from values left by
    // earlier tests.
    Preferences_Module::editorPrefs() = {};
    const QRect opened = Preferences_Module::EditXBounds(window->geometry(), QSize(1600, 1200));
    struct Size
    {
        const char *name;
        QRect window;
    };
    const Size sizes[] = {
        {"as opened on a 1600 x 1200 screen", opened},
        {"full screen 1600 x 1200", QRect(0, 0, 1600, 1200)},
        {"full screen 1280 x 1024", QRect(0, 0, 1280, 1024)},
    };
    // Three window sizes times twelve pages: 36 combinations, each traced by both names.
    for (const Size &size : sizes) {
        SCOPED_TRACE(size.name);
        window->setGeometry(size.window);
        QCoreApplication::processEvents();
        for (const Page &page : pages) {
            SCOPED_TRACE(page.name);
            page.show();
            QCoreApplication::processEvents();
            TextFit::checkedTexts = 0;
            // The voice panels paint their texts into pictures: a panel must show whole. So must
            // the generator views' exclusion panels, whose lists' own scroll bars end them.
            const QStringList found = TextFit::cutsUnder(window) + TextFit::partlyShownUnder<Group_Class>(window)
                + TextFit::partlyShownUnder<GenFilters_cont>(window);
            EXPECT_GT(TextFit::checkedTexts, 10);
            QString file = QStringLiteral("EditX-whole-") + QString::fromLatin1(size.name) + QLatin1Char('-')
                + QString::fromLatin1(page.name);
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]+")), QStringLiteral("_"));
            EXPECT_TRUE(saveScreenshot(*window, file));
            EXPECT_TRUE(found.isEmpty()) << found.size() << " texts cut or overlapping:\n" << qPrintable(joined(found));
        }
    }
    // Puts back list mode 0, the default category names and the 32 saved programs, so later tests
    // start from the original banks.
    NewLibrary_Module::Change_List_View_Mode(0);
    V2_program::setCategoryNameProvider(nullptr);
    size_t k = 0;
    for (int bank = 0; bank < 4; ++bank)
        for (int row = 0; row < 8; ++row)
            Declaration_Module::V2_PROG()[size_t(bank)][size_t(row)].CopyFrom(kept[k++]);
}

TEST_F(MainWindowTexts, TheProgramPickersShowWholeNamesAtTheDefaultSize)
{
    // Every program of a user and a factory bank with a 20-character name, the widest first.
    const QStringList names{QStringLiteral("MASSIVE WOBBLE DRONE"), QStringLiteral("Analog Brass Section"),
                            QStringLiteral("Warm Wide Pad Wow II"), QStringLiteral("Bell Mallet Marimbas")};
    // Bank 0 and bank 4, every row of each filled with a long name.
    const int banks[] = {0, 4};
    std::vector<V2_program> kept;
    for (int bank : banks) {
        for (int row = 0; row < ProgramLayout::ProgramsPerBank; ++row) {
            V2_program &slot = Declaration_Module::V2_PROG()[size_t(bank)][size_t(row)];
            kept.emplace_back();
            kept.back().CopyFrom(slot);
            V2_program p;
            p.INITIALIZE();
            // Only name A is set; rows cycle through the four names, so row 0 holds the widest,
            // "MASSIVE WOBBLE DRONE".
            p.SetNameA(names[row % names.size()].toLatin1());
            slot.CopyFrom(p);
        }
    }
    openWindow();
    V2_FunctionsModule::Block_Ed() = false;
    resizeArea(1024, 746);
    Preferences_Module::editorPrefs() = {};
    window->setGeometry(Preferences_Module::EditXBounds(window->geometry(), QSize(1600, 1200)));
    QCoreApplication::processEvents();

    struct Picker
    {
        const char *what;
        MainView view;
        const char *name;
    };
    const Picker pickers[] = {
        {"Program Genetics, Mommy", MainView::Genetics, "PrGM"},
        {"Program Genetics, Daddy", MainView::Genetics, "PrGD"},
        {"Morpher, program A", MainView::Morpher, "PrGA"},
        {"Morpher, program B", MainView::Morpher, "PrGB"},
    };
    for (const Picker &picker : pickers) {
        SCOPED_TRACE(picker.what);
        V2_FunctionsModule::OrganizeEdit(picker.view);
        QCoreApplication::processEvents();
        // Each picker is found by its object name and must be visible within the window on its
        // view.
        auto *grid = window->findChild<QlbGridCont *>(QString::fromLatin1(picker.name));
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->isVisibleTo(window));
        for (int bank : banks) {
            SCOPED_TRACE(bank);
            grid->Populate_Bank(bank);
            // A selected row is drawn bold, so wider.
            grid->ListIndex(0);
            const std::vector<TextFit::RecordingDevice::Text> texts = TextFit::textsOf(grid);
            QStringList drawn;
            for (const auto &t : texts)
                drawn << t.text;
            // Integer division counts only fully visible rows: a 130-pixel grid with 20-pixel rows
            // gives 6, and the half row below is not required.
            const int wholeRows = grid->height() / int(grid->RowHeight());
            EXPECT_GE(wholeRows, 6);
            // The drawn text must equal the whole name, so a name shortened or elided to fit fails
            // here.
            for (int row = 0; row < wholeRows; ++row)
                EXPECT_TRUE(drawn.contains(names[row % names.size()]))
                    << "row " << row << " does not show \"" << qPrintable(names[row % names.size()]) << "\" whole";
            // Also checks that each recorded text stays inside its own box and clip.
            const QStringList cut = TextFit::outsideBoxOrClip(grid, texts);
            EXPECT_TRUE(cut.isEmpty()) << cut.size() << " texts cut:\n" << qPrintable(joined(cut));
        }
    }
    size_t k = 0;
    for (int bank : banks)
        for (int row = 0; row < ProgramLayout::ProgramsPerBank; ++row)
            Declaration_Module::V2_PROG()[size_t(bank)][size_t(row)].CopyFrom(kept[k++]);
}

TEST_F(MainWindowTexts, EveryCaptionAndValueTextOfEveryParameterControl)
{
    openWindow();
    resizeArea(1024, 746);
    QStringList found;
    // A caption must fit its room; a value text may be narrowed to fit, but not below
    // MinTextSqueeze of its width.
    const auto check = [&found](const QlbVirCont &r, const char *what, const QString &text, int size,
                                QlbVirContPainter::TextRoom room, double squeeze) {
        const double w = QFontMetricsF(SkinFonts::Font(QStringLiteral("System"), size)).horizontalAdvance(text);
        // A caption passes squeeze 1.0, so its full width must fit; a value text passes
        // MinTextSqueeze, so only its narrowed width must fit. For example, a 60-wide text at
        // squeeze 0.8 needs room of 48 less Slack.
        if (w * squeeze > room.width() + TextFit::Slack)
            found << QStringLiteral("record %1 (%2) %3 \"%4\" is %5 wide in %6")
                         .arg(r.xIndex)
                         .arg(r.Caption, QLatin1String(what), text)
                         .arg(w, 0, 'f', 1)
                         .arg(room.width(), 0, 'f', 1);
    };
    const char *const pageItems[] = {"ParametersOSCCLOCK", "ParametersAMPLPF",     "ParametersEFFECTAUX",
                                     "ParametersLFO",      "ParametersMODULATION", "ParametersCONTROLS"};
    std::set<const QlbVirCont *> seen;
    for (const char *page : pageItems) {
        window->menu()->item(QString::fromLatin1(page))->trigger();
        QCoreApplication::processEvents();
        // Both tables are scanned on each of the six pages, because a page change alters which
        // records are visible and where they sit.
        for (auto *table : {&Ver_2_Module::ParV, &Ver_2_Module::GateV}) {
            for (const auto &slot : *table) {
                // Skips empty slots, hidden or zero-size records and records with no painter; the
                // seen set means a record that appears on several pages is checked only once.
                if (!slot || !slot->Visible || slot->Width < 1 || slot->Height < 1 || !QlbVirContPainter::of(*slot)
                    || !seen.insert(slot.get()).second)
                    continue;
                const QlbVirCont &r = *slot;
                const QlbVirContPainter::TextRoom caption = QlbVirContPainter::captionRoom(r);
                if (caption.width() > 0 && !r.Caption.isEmpty())
                    check(r, "caption", r.Caption, r.CntType == ControlType::TwoCentreLeds ? 11 : 10, caption, 1.0);
                const QlbVirContPainter::TextRoom value = QlbVirContPainter::valueRoom(r);
                if (value.width() <= 0)
                    continue;
                // Every value from Min to Max inclusive is turned into its text, upper-cased first
                // for ValueBox controls, and measured.
                for (qint64 v = r.Min; v <= r.Max; ++v) {
                    QString text = Ver_2_Module::SndValDes(r.Param, v);
                    if (r.CntType == ControlType::ValueBox)
                        text = text.toUpper();
                    check(r, "value", text, QlbVirContPainter::valueTextSize(r), value, QlbVirContPainter::MinTextSqueeze);
                }
            }
        }
    }
    // More than 100 distinct records checked, so an empty scan cannot pass.
    EXPECT_GT(seen.size(), size_t(100));
    EXPECT_TRUE(found.isEmpty()) << found.size() << " texts do not fit:\n" << qPrintable(joined(found));
}

TEST_F(MainWindowTexts, EveryLedStripLegendFitsItsControl)
{
    // A strip control shows the left part of its legend picture, as wide as the control: the
    // part beyond must be plain texture, or a legend text is cut there.
    openWindow();
    resizeArea(1024, 746);
    // Each strip control type mapped to the legend picture it shows.
    const std::map<qint64, const QImage *> legends{
        {ControlType::StripArpMode, &Back_Module::Shared().StripLed_ArpM},   {ControlType::Strip3, &Back_Module::Shared().StripLed_ArpO},
        {ControlType::StripGlideMode, &Back_Module::Shared().StripLed_GlideM}, {ControlType::StripLfoShape, &Back_Module::Shared().StripLed_LFOSh},
        {ControlType::StripClockDivide, &Back_Module::Shared().StripLed_TmSig}, {ControlType::StripOscShape, &Back_Module::Shared().StripLed_oShape},
        {ControlType::StripSeqType, &Back_Module::Shared().StripLed_SegMode},
    };
    int strips = 0;
    for (const auto &slot : Ver_2_Module::ParV) {
        if (!slot || slot->Width < 1 || !legends.count(slot->CntType))
            continue;
        const QImage &legend = *legends.at(slot->CntType);
        ++strips;
        // A legend no wider than its control shows whole, so there is nothing beyond its edge to
        // check.
        if (legend.width() <= slot->Width)
            continue;
        // A texture-only picture of the legend's size, used to find how bright plain texture gets.
        const QImage plain = SkinArt::Painted(legend.width(), legend.height(), [](QPainter &p, int w, int h) {
            SkinArt::FillTexture(p, QRectF(0, 0, w, h));
        });
        // Legend texts are light; the texture is dark.
        int brightest = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                brightest = std::max(brightest, qGray(plain.pixel(x, y)));
        int differing = 0;
        for (int y = 0; y < legend.height(); ++y)
            for (int x = int(slot->Width); x < legend.width(); ++x)
                differing += qGray(legend.pixel(x, y)) > brightest + 40;
        EXPECT_EQ(differing, 0) << "record " << slot->xIndex << " (" << qPrintable(slot->Caption) << ") "
                                << slot->Width << " wide shows a legend cut at its right edge";
    }
    // More than five strip controls must be found, so the scan reached real records.
    EXPECT_GT(strips, 5);
}

TEST(AboutViewTexts, IntroAndAbout)
{
    IntroFixture f(1000, 680);
    // A product page setting is written, so the About view has its link line to draw.
    QSettings(Splach_Support::ProductPageSettingsFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("About/ProductPage"), QStringLiteral("https://corvanel.example/support"));
    for (bool about : {false, true}) {
        SCOPED_TRACE(about ? "About" : "intro");
        if (about)
            Splach_Support::ShowAbout();
        else
            Splach_Support::ShowSplash();
        // Six credit periods pass, so the timed texts have cycled before measuring.
        f.clock.advance(6 * IntroCon::AboutCreditPeriod);
        TextFit::checkedTexts = 0;
        const QStringList found = TextFit::overflowsUnder(f.host.get());
        if (about) {
            // Only the About view must have measured texts; the intro passes on no overflow alone.
            EXPECT_GT(TextFit::checkedTexts, 0); // the link and the version line
        }
        EXPECT_TRUE(found.isEmpty()) << qPrintable(joined(found));
    }
}
