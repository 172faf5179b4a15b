// The phantom banks as the user waits for them: a collection of 64 banks loaded (the file read
// whole, split into banks and names, the phantom window's lists filled and bank 1 shown) and
// saved atomically, each within 300 ms. The store and the window are the program's own, started
// as main() starts it.
#include <QApplication>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "ToldTexts.h"
#include "OffscreenEditor.h"

#include "core/files/PhantomBankFile.h"
#include "phantom/FileH.h"
#include "phantom/PhanSnd.h"
#include "phantom/PhantomBankListClass.h"
#include "phantom/PhantomProgListClass.h"
#include "phantom/PhantomClass.h"
#include "phantom/Phantom_control.h"

#include <QFile>

namespace {

// Sets the size of the test collection and of the checks on it: 64 banks written, 64 bank rows
// expected in the list, and a uCount of 63.
constexpr int Banks = 64;

// Each bank is PhantomBankFile::BankBytes long and filled with its own index byte, so banks
// differ. The names run from "Bank number 1" to "Bank number 64", and PhantomBankFile::format
// packs banks and names into one file image.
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

// Succeeds only when the file opens and every byte is written; a short write counts as a failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The program's phantom store and its window, open.
PhanSnd *phantomWindow()
{
    // Returns null when the offscreen editor does not start or the store is missing. Processing
    // events first lets the window's pending work run before its PCON() is checked.
    if (!offscreenEditor() || !FileH::PhC())
        return nullptr;
    PhanSnd *window = PhanSnd::instance();
    QCoreApplication::processEvents();
    return window && window->PCON() ? window : nullptr;
}

void BM_PhantomLoadCollection(benchmark::State &state)
{
    PhanSnd *window = phantomWindow();
    if (!window) {
        state.SkipWithError("the program did not start");
        return;
    }
    QTemporaryDir dir;
    const ToldTexts told;
    const QString path = dir.filePath(QStringLiteral("bench.ver2_banks"));
    if (!writeFile(path, collection())) {
        state.SkipWithError("the collection file could not be written");
        return;
    }
    PhantomClass &store = *FileH::PhC();
    QTableWidget *bankList = window->PCON()->Combo_Bank();
    QTableWidget *progList = window->PCON()->Combo_Prog();
    store.ACTIVE = true;
    for (auto _ : state) {
        // Both selections are reset to -1 on every pass, so the later check of phan_BANK == 0
        // proves that this pass's load and populate chose bank 1, not an earlier pass.
        store.phan_BANK = -1;
        store.phan_PROG = -1;
        if (!store.PreLoad_PHANTOM(path)) {
            state.SkipWithError("the collection was refused");
            break;
        }
        store.populate(bankList, progList);
        // A pass counts only if uCount is 63, there are 64 bank rows and 128 program rows, bank 1
        // is selected, and the shown program 5 matches program 5 of bank 1 in the store.
        if (store.uCount != Banks - 1 || bankList->rowCount() != Banks || progList->rowCount() != 128
            || store.phan_BANK != 0 || store.PHAN_P[5].image() != store.get_prgData(0, 5)) {
            state.SkipWithError("the collection was not loaded and shown");
            break;
        }
    }
    // Checked once after the loop, so a message shown to the user in any pass fails the whole run.
    if (!told.texts.isEmpty())
        state.SkipWithError("the user was told of a failure");
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_PhantomLoadCollection)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PhantomSaveCollection(benchmark::State &state)
{
    PhanSnd *window = phantomWindow();
    if (!window) {
        state.SkipWithError("the program did not start");
        return;
    }
    QTemporaryDir dir;
    const ToldTexts told;
    const QString source = dir.filePath(QStringLiteral("source.ver2_banks"));
    const QByteArray bytes = collection();
    PhantomClass &store = *FileH::PhC();
    // The collection is loaded once, outside the timed loop, so only the save is measured.
    if (!writeFile(source, bytes) || !store.PreLoad_PHANTOM(source)) {
        state.SkipWithError("the collection could not be loaded");
        return;
    }
    const QString path = dir.filePath(QStringLiteral("saved.ver2_banks"));
    for (auto _ : state) {
        if (!store.PreSave_PHANTOM(path)) {
            state.SkipWithError("the collection could not be saved");
            break;
        }
    }
    // Only the byte count is compared with the source file built by collection(), not the
    // contents.
    if (QFile(path).size() != bytes.size())
        state.SkipWithError("the saved collection is not whole");
    if (!told.texts.isEmpty())
        state.SkipWithError("the user was told of a failure");
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_PhantomSaveCollection)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Hands runBenchmarks the closing of the offscreen editor that phantomWindow() opened.
    return runBenchmarks<QApplication>(argc, argv, [] { closeOffscreenEditor(); });
}
