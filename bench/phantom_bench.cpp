// The phantom banks as the user waits for them: a collection of 64 banks loaded (the file read
// whole, split into banks and names, the lists filled and bank 1 shown) and saved atomically.
// Each within 300 ms.
#include <QApplication>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "app/core/UserMessage.h"
#include "files/PhantomBankFile.h"
#include "phantom/PhantomClass.h"

#include <QFile>

namespace {

constexpr int Banks = 64;

QByteArray collection()
{
    QList<QByteArray> banks;
    QList<QByteArray> names;
    for (int b = 0; b < Banks; ++b) {
        banks.append(QByteArray(PhantomBankFile::BankBytes, char(b)));
        names.append("Bank number " + QByteArray::number(b + 1));
    }
    return PhantomBankFile::format(banks, names);
}

void BM_PhantomLoadCollection(benchmark::State &state)
{
    QTemporaryDir dir;
    QStringList told;
    UserMessage::setHandler([&told](const QString &text) { told << text; });
    const QString path = dir.filePath(QStringLiteral("bench.ver2_banks"));
    const QByteArray bytes = collection();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("the collection file could not be written");
        return;
    }
    file.close();
    PhantomClass store(dir.filePath(QStringLiteral("none.dat")));
    QWidget owner;
    auto *bankList = new QTableWidget(0, 2, &owner);
    auto *progList = new QTableWidget(0, 4, &owner);
    bankList->setSelectionBehavior(QAbstractItemView::SelectRows);
    progList->setSelectionBehavior(QAbstractItemView::SelectRows);
    store.ACTIVE = true;
    for (auto _ : state) {
        store.phan_BANK = -1;
        store.phan_PROG = -1;
        if (!store.PreLoad_PHANTOM(path)) {
            state.SkipWithError("the collection was refused");
            break;
        }
        store.populate(bankList, progList);
        if (store.uCount != Banks - 1 || bankList->rowCount() != Banks || progList->rowCount() != 128
            || store.phan_BANK != 0 || store.PHAN_P[5].image() != store.get_prgData(0, 5)) {
            state.SkipWithError("the collection was not loaded and shown");
            break;
        }
    }
    UserMessage::setHandler({});
    if (!told.isEmpty())
        state.SkipWithError("the user was told of a failure");
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_PhantomLoadCollection)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PhantomSaveCollection(benchmark::State &state)
{
    QTemporaryDir dir;
    QStringList told;
    UserMessage::setHandler([&told](const QString &text) { told << text; });
    const QString source = dir.filePath(QStringLiteral("source.ver2_banks"));
    const QByteArray bytes = collection();
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("the collection file could not be written");
        return;
    }
    file.close();
    PhantomClass store(source);
    const QString path = dir.filePath(QStringLiteral("saved.ver2_banks"));
    for (auto _ : state) {
        if (!store.PreSave_PHANTOM(path)) {
            state.SkipWithError("the collection could not be saved");
            break;
        }
    }
    UserMessage::setHandler({});
    if (QFile(path).size() != bytes.size())
        state.SkipWithError("the saved collection is not whole");
    if (!told.isEmpty())
        state.SkipWithError("the user was told of a failure");
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_PhantomSaveCollection)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
