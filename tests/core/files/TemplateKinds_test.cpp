// The template library format: the kind's header, whole 1024-byte templates, the kind's footer.
#include "core/files/TemplateKinds.h"

#include <gtest/gtest.h>

namespace {

// A whole template of TemplateSize bytes, all of one fill byte, so templates can be told apart by
// their fill.
QByteArray templ(char fill)
{
    return QByteArray(TemplateKinds::TemplateSize, fill);
}

// A template whose name (bytes 235-254) spells the arpeggiator library's footer.
QByteArray footerNamed()
{
    QByteArray t = templ('\x05');
    // Twenty bytes at 235: the footer's 13 characters padded with 7 spaces.
    t.replace(235, 20, QByteArray("<VER2ArpTempl       "));
    return t;
}

} // namespace

TEST(TemplateKinds, TheTableOfKinds)
{
    struct Row
    {
        int code;
        const char *title;
        const char *file;
        const char *header;
        const char *footer;
        int fileType;
    };
    // Each kind's code, title, library file, 13-byte header and footer, and file type.
    const Row rows[] = {
        {44, "Gated Sequencer Templates", "v2seqgatelib.ini", "VER2SeqGTmpl>", "<VER2SeqGTmpl", 19},
        {55, "Poly Sequencer Templates", "v2seqpolylib.ini", "VER2SeqPTmpl>", "<VER2SeqPTmpl", 12},
        {66, "Filter Templates", "zv2fltlib.ini", "VER2FltTempl>", "<VER2FltTempl", 17},
        {77, "Arp Templates", "zv2arplib.ini", "VER2ArpTempl>", "<VER2ArpTempl", 16},
        {88, "Ver2 Layer Templates", "v2laylib.ini", "VER2LayTempl>", "<VER2LayTempl", 18},
        {99, "FX Templates", "zv2fxlib.ini", "VER2FX_Templ>", "<VER2FX_Templ", 25},
    };
    for (const Row &r : rows) {
        const TemplateKinds::Kind *k = TemplateKinds::find(r.code);
        ASSERT_NE(k, nullptr) << r.code;
        EXPECT_STREQ(k->title, r.title);
        EXPECT_STREQ(k->libraryFile, r.file);
        EXPECT_STREQ(k->header, r.header);
        EXPECT_STREQ(k->footer, r.footer);
        EXPECT_EQ(qstrlen(k->header), TemplateKinds::MarkLength);
        EXPECT_EQ(qstrlen(k->footer), TemplateKinds::MarkLength);
        EXPECT_EQ(static_cast<int>(k->fileType), r.fileType) << r.code;
        // byFileType leads back to the same entry, so no two kinds share a file type.
        EXPECT_EQ(TemplateKinds::byFileType(k->fileType), k);
    }
    EXPECT_EQ(TemplateKinds::find(0), nullptr);
    EXPECT_EQ(TemplateKinds::find(45), nullptr);
    // An unknown code frames nothing and finds no payload, even in a well-formed frame of another
    // kind.
    EXPECT_TRUE(TemplateKinds::Frame(45, {templ('a')}).isEmpty());
    EXPECT_FALSE(TemplateKinds::Payload(45, TemplateKinds::Frame(44, {templ('a')})));
}

TEST(TemplateKinds, SavingLaysOutHeaderTemplatesAndFooter)
{
    const QByteArray file = TemplateKinds::Frame(77, {templ('a'), templ('b'), templ('c')});
    // The header, three 1024-byte templates and the footer: 13 + 3 * 1024 + 13 = 3098 bytes.
    ASSERT_EQ(file.size(), 3098);
    EXPECT_EQ(file.left(13), QByteArray("VER2ArpTempl>"));
    EXPECT_EQ(file.mid(13, 1024), templ('a'));
    EXPECT_EQ(file.mid(13 + 1024, 1024), templ('b'));
    EXPECT_EQ(file.mid(13 + 2048, 1024), templ('c'));
    EXPECT_EQ(file.right(13), QByteArray("<VER2ArpTempl"));
    // An emptied list: header and footer only, which reads back as no template.
    const QByteArray empty = TemplateKinds::Frame(77, {});
    EXPECT_EQ(empty, QByteArray("VER2ArpTempl><VER2ArpTempl"));
    ASSERT_TRUE(TemplateKinds::Payload(77, empty));
    EXPECT_TRUE(TemplateKinds::Split(*TemplateKinds::Payload(77, empty)).empty());
}

TEST(TemplateKinds, LoadingTakesWholeTemplatesBetweenHeaderAndFooter)
{
    const QByteArray two = templ('a') + templ('b');
    struct Case
    {
        const char *what;
        QByteArray file;
        int code;
        int templates; // -1: not a library of the kind
    };
    // 2048 bytes of templates plus 500 stray bytes split into two, and the rest is dropped. Text
    // before the header is skipped. A footer that comes before the header's end makes it no
    // library. 1023 bytes give a payload with no template.
    const Case cases[] = {
        {"two templates", "VER2ArpTempl>" + two + "<VER2ArpTempl", 77, 2},
        {"500 stray bytes before the footer", "VER2ArpTempl>" + two + QByteArray(500, 'x') + "<VER2ArpTempl", 77, 2},
        {"text before the header", "junk VER2ArpTempl>" + two + "<VER2ArpTempl", 77, 2},
        {"a filter file read as arpeggiator templates", "VER2FltTempl>" + two + "<VER2FltTempl", 77, -1},
        {"no footer", "VER2ArpTempl>" + two, 77, -1},
        {"no header", two + "<VER2ArpTempl", 77, -1},
        {"the footer inside the header's reach", "VER2ArpTempl<VER2ArpTempl>" + two, 77, -1},
        {"less than one template", "VER2ArpTempl>" + QByteArray(1023, 'y') + "<VER2ArpTempl", 77, 0},
        {"a name that spells the footer", "VER2ArpTempl>" + footerNamed() + templ('b') + "<VER2ArpTempl", 77, 2},
    };
    for (const Case &c : cases) {
        const std::optional<QByteArray> payload = TemplateKinds::Payload(c.code, c.file);
        if (c.templates < 0) {
            EXPECT_FALSE(payload) << c.what;
            continue;
        }
        ASSERT_TRUE(payload) << c.what;
        // Split takes the payload in whole 1024-byte templates.
        const std::vector<QByteArray> got = TemplateKinds::Split(*payload);
        ASSERT_EQ(int(got.size()), c.templates) << c.what;
        if (c.templates == 2) {
            EXPECT_EQ(got[1], templ('b')) << c.what;
        }
    }
}

TEST(TemplateKinds, ATemplateNamedLikeTheFooterSurvivesASaveAndALoad)
{
    const std::vector<QByteArray> saved = {templ('a'), footerNamed(), templ('c')};
    const QByteArray file = TemplateKinds::Frame(77, saved);
    const std::optional<QByteArray> payload = TemplateKinds::Payload(77, file);
    ASSERT_TRUE(payload);
    // The footer spelled out in the second template's name does not cut the payload short, so all
    // three templates come back.
    EXPECT_EQ(TemplateKinds::Split(*payload), saved);
}
