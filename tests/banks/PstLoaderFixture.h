#pragma once

#include "TransferFixture.h"
#include "core/app/Session.h"

#include "banks/PstLoader.h"
#include "app/AppFileServices.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/files/ZUZ_FileL_Module_Sysex.h"
#include "core/midi/ZZZZZ_ProgramSend.h"

#include <QCoreApplication>
#include <QEvent>

// The image of program p of a loaded bank b: named "L<b> P<p>", a filler of its own, a category.
inline QByteArray loadedImage(int bank, int program)
{
    return travelling(imageNamed(QByteArray("L") + QByteArray::number(bank) + " P" + QByteArray::number(program),
                                 char((bank * 7 + program) % 90 + 1), (bank + program) % 26));
}

// Whole banks of loaded images, banks first to first + count - 1.
inline QByteArray loadedBanks(int count, int first = 0)
{
    QByteArray data;
    for (int b = first; b < first + count; ++b)
        for (int p = 0; p < 128; ++p)
            data += loadedImage(b, p);
    return data;
}

inline QByteArray programDump(const QByteArray &image, int bank, int program)
{
    V2_program v;
    v.SetData(image);
    return ZZZZZ::Format_V2_program(v, bank, program);
}

// The transfer fixture with the Bank Loader as the file services' loader; any loader left open
// is closed and deleted after each test.
class PstLoaderFixture : public TransferFixture
{
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        session().lastFile.FILEMANFileName = QStringLiteral("/data/chosen.ver_2");
    }

    void TearDown() override
    {
        closeLoader();
        session().lastFile.FILEMANFileName.clear();
        TransferFixture::TearDown();
    }

    static void closeLoader()
    {
        if (PstLoader *w = PstLoader::existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The open loader; fails the test when there is none.
    static PstLoader &loader()
    {
        PstLoader *w = PstLoader::existing();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    static QList<int> visibleSources(PstLoader &w)
    {
        QList<int> banks;
        for (int k = 0; k < 8; ++k)
            if (w.PushL(k)->isVisibleTo(&w))
                banks << k;
        return banks;
    }

    // The start-up's file services, whose Bank Loader takes the loaded banks.
    AppFileServices services;
};
