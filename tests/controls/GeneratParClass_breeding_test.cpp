/*
 * Checks Generate_ver2, which fills 128 offspring images in MW_Kid from two stored parent
 * programs, and Morph_Function, which fills steps 0 to 100 of Morphers from MOM_V12 and DAD_V12.
 * Both work on the layer-A byte positions listed in GenPar_Inx, with layer B 1024 bytes further
 * on. set_LayerFilter switches a layer on and set_ParFilter leaves an entry out, and bytes that
 * are not bred keep the first parent's value. Type 0 mixes, 1 morphs and 3 draws random values
 * within each entry's range.
 */
#include "GeneratorFixture.h"

#include "core/model/MorpherModule.h"

#include <set>

namespace {

// A parent image: every byte `fill`, with the category and a sequence byte marked.
QByteArray parent(char fill)
{
    // Every byte equals fill except two marked positions, so a copied parent can be told from a
    // bred byte.
    QByteArray image(2048, fill);
    image[234] = char(fill + 1); // category
    image[600] = char(fill + 2); // gated/poly sequence area, no generator entry
    return image;
}

} // namespace

class Breeding : public GeneratorTest
{
protected:
    // The first entry whose layer-A range is 0 up to at least `top`.
    int entryWithRange(qint64 top) const
    {
        // GenPar_Count is the last valid index, so the loop is inclusive; -1 means no entry fits.
        for (int j = 0; j <= gen.GenPar_Count; ++j) {
            const qint64 p = gen.GenPar_Inx[j];
            // Requiring 0..top in both layers lets a test write values up to top into either layer
            // without them being clamped.
            if (minOf(p) == 0 && maxOf(p) >= top && minOf(p + 1024) == 0 && maxOf(p + 1024) >= top)
                return j;
        }
        return -1;
    }
    std::set<qint64> covered() const
    {
        // Every position bred in either layer; any position outside this set should come from the
        // first parent.
        std::set<qint64> out;
        for (int j = 0; j <= gen.GenPar_Count; ++j) {
            out.insert(gen.GenPar_Inx[j]);
            out.insert(gen.GenPar_Inx[j] + 1024);
        }
        return out;
    }
    void bothLayers()
    {
        gen.set_LayerFilter(Layer::A, true);
        gen.set_LayerFilter(Layer::B, true);
    }
};

TEST_F(Breeding, MixIsReproducibleUnderOneSeedAndTakesEachByteFromAParent)
{
    bothLayers();
    setParents(parent(10), parent(20));
    // After the type come the first parent's bank and program, then the second's; these calls read
    // the parents from bank 0, programs 0 and 1.
    ASSERT_TRUE(gen.Generate_ver2(0, 0, 0, 0, 1));
    std::vector<QByteArray> first;
    for (int k = 0; k < 128; ++k)
        first.push_back(Declaration_Module::MW_Kid()[size_t(k)].image());
    // A second run must give byte-equal offspring.
    ASSERT_TRUE(gen.Generate_ver2(0, 0, 0, 0, 1));
    for (int k = 0; k < 128; ++k)
        EXPECT_EQ(Declaration_Module::MW_Kid()[size_t(k)].image(), first[size_t(k)]) << k;

    // Both parents show up, and every bred byte is one parent's (within its range).
    bool fromMom = false;
    bool fromDad = false;
    const int j = entryWithRange(20);
    ASSERT_GE(j, 0);
    for (int k = 0; k < 128; ++k) {
        const int v = kidByte(k, gen.GenPar_Inx[j]);
        EXPECT_TRUE(v == 10 || v == 20) << v;
        fromMom |= v == 10;
        fromDad |= v == 20;
    }
    EXPECT_TRUE(fromMom);
    EXPECT_TRUE(fromDad);
    // Only 128 offspring are written; the slot after them stays empty.
    EXPECT_TRUE(Declaration_Module::MW_Kid()[128].image().isNull());
}

TEST_F(Breeding, MorphStepsByKOver127InBothLayers)
{
    bothLayers();
    const int j = entryWithRange(10);
    ASSERT_GE(j, 0);
    const qint64 a = gen.GenPar_Inx[j];
    const qint64 b = a + 1024;

    // Offspring k gets from + (to − from) × k / 127, truncated: 10 → 0 at kid 1 is 9.92, so 9; 0 →
    // 10 is 0.94 at kid 12 and 1.02 at kid 13.
    struct Case { int from; int to; int kid; int expected; };
    const Case cases[] = {
        {10, 0, 0, 10}, {10, 0, 1, 9}, {10, 0, 127, 0},
        {0, 10, 12, 0}, {0, 10, 13, 1}, {0, 10, 127, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << " kid " << c.kid);
        QByteArray mom(2048, 0);
        QByteArray dad(2048, 0);
        mom[a] = mom[b] = char(c.from);
        dad[a] = dad[b] = char(c.to);
        setParents(mom, dad);
        ASSERT_TRUE(gen.Generate_ver2(1, 0, 0, 0, 1));
        EXPECT_EQ(kidByte(c.kid, a), c.expected);
        EXPECT_EQ(kidByte(c.kid, b), c.expected);
    }
}

TEST_F(Breeding, RandomStaysInRangeInBothLayers)
{
    bothLayers();
    // The second parent's 200 lies outside many ranges, so a result that copied it would fail the
    // bounds check.
    setParents(parent(0), parent(char(200)));
    ASSERT_TRUE(gen.Generate_ver2(3, 0, 0, 0, 1));
    for (int k = 0; k < 128; ++k)
        for (int j = 0; j <= gen.GenPar_Count; ++j)
            for (qint64 p : {gen.GenPar_Inx[j], gen.GenPar_Inx[j] + 1024}) {
                const int v = kidByte(k, p);
                ASSERT_GE(v, minOf(p)) << k << " " << p;
                ASSERT_LE(v, maxOf(p)) << k << " " << p;
            }
}

TEST_F(Breeding, KeepsTheFirstParentWhereNothingIsBred)
{
    const int excluded = entryWithRange(30);
    ASSERT_GE(excluded, 0);
    const std::set<qint64> bred = covered();
    // A fresh generator per type, with only layer A on and one entry excluded.
    for (int type = 0; type <= 4; ++type) {
        SCOPED_TRACE(type);
        GeneratParClass g;
        g.set_LayerFilter(Layer::A, true); // layer B stays off
        g.set_ParFilter(excluded, true);
        setParents(parent(30), parent(60));
        ASSERT_TRUE(g.Generate_ver2(type, 0, 0, 0, 1));
        const QByteArray mom = parent(30);
        for (int k : {0, 64, 127}) {
            const QByteArray &kid = Declaration_Module::MW_Kid()[size_t(k)].image();
            ASSERT_EQ(kid.size(), 2048);
            EXPECT_EQ(kid.mid(1024), mom.mid(1024));                        // layer B off
            EXPECT_EQ(kid.at(g.GenPar_Inx[excluded]), mom.at(g.GenPar_Inx[excluded])); // excluded
            for (qint64 p = 0; p < 1024; ++p)
                if (!bred.count(p)) {
                    // Within layer A, every position no entry covers must still hold the first
                    // parent's byte.
                    ASSERT_EQ(kid.at(p), mom.at(p)) << p; // category, sequences, unused bytes
                }
        }
    }
}

TEST_F(Breeding, BothLayersOffGivesCopiesOfTheFirstParent)
{
    // Neither layer is switched on here, so even the random type copies the first parent into
    // every offspring.
    setParents(parent(5), parent(50));
    ASSERT_TRUE(gen.Generate_ver2(3, 0, 0, 0, 1));
    for (int k = 0; k < 128; ++k)
        ASSERT_EQ(Declaration_Module::MW_Kid()[size_t(k)].image(), parent(5)) << k;
}

TEST_F(Breeding, AMissingOrOutOfRangeParentKeepsTheOffspring)
{
    bothLayers();
    setParents(parent(5), parent(50));
    ASSERT_TRUE(gen.Generate_ver2(0, 0, 0, 0, 1));
    const QByteArray kept = Declaration_Module::MW_Kid()[7].image();

    struct Case { qint64 mb, mp, db, dp; };
    // Banks -1 and 9 and programs -1, 128 and 129 fall outside the slots, and program 5 holds no
    // parent; each call returns false and leaves the offspring of the earlier run untouched.
    const Case cases[] = {{0, 5, 0, 1}, {0, 0, 0, 5}, {-1, 0, 0, 1}, {9, 0, 0, 1},
                          {0, 0, 0, 129}, {0, -1, 0, 1}, {0, 128, 0, 1}};
    for (const Case &c : cases) {
        EXPECT_FALSE(gen.Generate_ver2(0, c.mb, c.mp, c.db, c.dp));
        EXPECT_EQ(Declaration_Module::MW_Kid()[7].image(), kept);
    }
    // A 100-byte image is shorter than the 2048 bytes a program holds, so breeding from it is
    // refused too.
    Declaration_Module::V2_PROG()[0][1].SetData(QByteArray(100, 'x')); // incomplete image
    EXPECT_FALSE(gen.Generate_ver2(1, 0, 0, 0, 1));
    EXPECT_EQ(Declaration_Module::MW_Kid()[7].image(), kept);
}

TEST_F(Breeding, SameSlotAsBothParentsGivesCopiesWithinRange)
{
    bothLayers();
    QByteArray image(2048, 0);
    const int j = entryWithRange(40);
    image[gen.GenPar_Inx[j]] = 40;
    setParents(image, image);
    // Both parents come from the same slot; mixing the image with itself keeps 40 in every
    // offspring.
    ASSERT_TRUE(gen.Generate_ver2(0, 0, 0, 0, 0));
    for (int k = 0; k < 128; ++k)
        ASSERT_EQ(kidByte(k, gen.GenPar_Inx[j]), 40);
}

// ---- Morph steps ----

class MorphSteps : public Breeding
{};

TEST_F(MorphSteps, TruncatedBlendAndClamping)
{
    struct Case { int a; int b; int step; qint64 min; qint64 max; int expected; };
    // Rows such as step 29 of 0 → 100 expecting 28 and step 55 of 100 → 0 expecting 44 sit one
    // below the exact product, so they pin down how the fraction is computed and truncated;
    // results are clamped into min..max, as 0 → 200 at step 100 giving 127 and 0 → 0 with min 20
    // giving 20 show.
    const Case cases[] = {
        {0, 100, 29, 0, 127, 28},  {0, 100, 57, 0, 127, 56}, {0, 100, 58, 0, 127, 57},
        {100, 0, 55, 0, 127, 44},  {100, 0, 56, 0, 127, 43}, {10, 3, 50, 0, 127, 6},
        {0, 100, 0, 0, 127, 0},    {0, 100, 100, 0, 127, 100},
        {0, 200, 100, 0, 127, 127}, {0, 0, 50, 20, 127, 20},
        {0, 100, 50, 60, 40, 60}, // Min above Max ends at Min
    };
    for (const Case &c : cases)
        EXPECT_EQ(GeneratParClass::morphValue(c.a, c.b, c.step, c.min, c.max), c.expected)
            << c.a << "->" << c.b << " step " << c.step;
}

TEST_F(MorphSteps, FillsOneHundredAndOneStepsFromAToB)
{
    bothLayers();
    const int j = entryWithRange(100);
    ASSERT_GE(j, 0);
    const qint64 a = gen.GenPar_Inx[j];
    // The excluded entry must differ from the morphed one, or the test would exclude the very byte
    // it checks.
    const int excluded = entryWithRange(30) == j ? j + 1 : entryWithRange(30);
    gen.set_ParFilter(excluded, true);

    QByteArray mom = parent(0);
    QByteArray dad = parent(0);
    dad[a] = dad[a + 1024] = 100;
    dad[gen.GenPar_Inx[excluded]] = 30;
    gen.MOM_V12.SetData(mom);
    gen.DAD_V12.SetData(dad);
    // Step 101 lies past the steps Morph_Function writes; the marker shows it is left alone, and
    // it is reset at the end because Morphers is shared with later tests.
    MorpherModule::Morphers()[101].SetData("untouched");
    gen.Morph_Function();

    struct Case { int step; int expected; };
    for (const Case &c : {Case{0, 0}, Case{29, 28}, Case{57, 56}, Case{58, 57}, Case{100, 100}}) {
        const QByteArray &w = MorpherModule::Morphers()[size_t(c.step)].image();
        ASSERT_EQ(w.size(), 2048);
        EXPECT_EQ(uchar(w.at(a)), c.expected) << c.step;
        EXPECT_EQ(uchar(w.at(a + 1024)), c.expected) << c.step;
        EXPECT_EQ(w.at(gen.GenPar_Inx[excluded]), mom.at(gen.GenPar_Inx[excluded]));
        EXPECT_EQ(w.at(234), mom.at(234));
        EXPECT_EQ(w.at(600), mom.at(600));
    }
    EXPECT_EQ(MorpherModule::Morphers()[101].image(), QByteArray("untouched"));
    MorpherModule::Morphers()[101] = V2_program();
}

TEST_F(MorphSteps, LayersOffGiveCopiesOfAAndIncompleteProgramsChangeNothing)
{
    gen.MOM_V12.SetData(parent(char(200)));
    gen.DAD_V12.SetData(parent(3));
    gen.Morph_Function();
    for (int s = 0; s <= 100; ++s)
        ASSERT_EQ(MorpherModule::Morphers()[size_t(s)].image(), parent(char(200))) << s;

    // With layer A on, a 10-byte second program makes Morph_Function write nothing, so step 50
    // still holds the copy from the first call.
    gen.DAD_V12.SetData(QByteArray(10, 'x'));
    gen.set_LayerFilter(Layer::A, true);
    gen.Morph_Function();
    EXPECT_EQ(MorpherModule::Morphers()[50].image(), parent(char(200)));
}
