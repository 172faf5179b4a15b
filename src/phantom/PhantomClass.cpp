/*
 * Keeps the phantom banks in two parallel slot vectors, DATA for images and BANK_NAME for names,
 * with uCount marking the last filled slot. Banks come from the file at construction (loadAtStart)
 * and go back at quit (saveAtQuit through PreSave_PHANTOM). The bank on display is unpacked into
 * the 128 programs of PHAN_P, either from a phantom bank (Select_Bank) or from the factory data
 * (Change_FactoryList). Edits flow back through writeRow into DATA only in phantom mode. The bound
 * lists are held by QPointer, so each use checks that they still exist, and phan_BANK and
 * phan_PROG are read back from their selections after each change.
 */
#include "phantom/PhantomClass.h"

#include "controls/YesNoBox.h"
#include "core/app/BankTransmits.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_TopKids.h"
#include "core/app/Declarations.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "core/files/DamagedFiles.h"
#include "core/files/FactoryData.h"
#include "core/files/FileType.h"
#include "core/files/File_Manager.h"
#include "core/files/Folders.h"
#include "core/files/PhantomBankFile.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZZZZZ_Files.h"
#include "core/app/NewLibrary_Module.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_Format.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "phantom/FileH.h"
#include "phantom/PhantomListRows.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>

#include <algorithm>

namespace {

constexpr qsizetype ImageSize = ProgramLayout::ImageSize;
constexpr qsizetype DumpSize = Ver2Sysex::ProgramDumpSize;
// The dump form of a bank file is 128 program dumps end to end, each DumpSize bytes.
constexpr qsizetype BankDumpFileSize = PhantomClass::Programs * DumpSize; // 300,288

// At least 3 bytes long, so add_Bank keeps this name instead of using the bank number.
const QByteArray InitialBankName = QByteArrayLiteral("INITIAL PROGRAMS");

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QList<int> selectedRows(const QTableWidget &list)
{
    return PhantomListRows::selected(list);
}

int selectedRow(const QTableWidget &list)
{
    return PhantomListRows::first(list);
}

// Selects exactly that row (nothing for a row the list does not have).
void selectRow(QTableWidget &list, qint64 row)
{
    PhantomListRows::selectRun(list, row, 1);
}

void setCell(QTableWidget &list, int row, int column, const QString &text)
{
    // A cell past the last column widens the table first, so the text is not lost to a column the
    // table lacks.
    if (column >= list.columnCount())
        list.setColumnCount(column + 1);
    // An existing item is reused; only its text changes, and its flags stay.
    if (QTableWidgetItem *item = list.item(row, column))
        item->setText(text);
    else
        list.setItem(row, column, new QTableWidgetItem(text));
}

void addRow(QTableWidget &list, const QStringList &cells)
{
    const int row = list.rowCount();
    list.insertRow(row);
    // Unlike the bank list's own AddRow, extra texts widen the table through setCell instead of
    // being dropped.
    for (int c = 0; c < cells.size(); ++c)
        setCell(list, row, c, cells[c]);
}

QString shownName(const QByteArray &name)
{
    // Names are kept as bytes and shown decoded as UTF-8.
    return QString::fromUtf8(name);
}

} // namespace

PhantomClass::PhantomClass(const QString &path) : DATA(MaxBanks), BANK_NAME(MaxBanks), m_path(path)
{
    // The initial bank is added only when the load fails or there is no file; an accepted file
    // that holds no banks leaves the store empty.
    if (!loadAtStart(path))
        EXE_AddInitializedBank();
}

PhantomClass::~PhantomClass()
{
    // Only the selection connection is cut; the bound lists are not owned here.
    QObject::disconnect(m_bankSelection);
}

QString PhantomClass::Path_PhantomData()
{
    const QString folder = PREFER_FOLDER();
    // Without a preferences folder the path is empty, which loadAtStart treats as no file and
    // saveAtQuit reports.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("ver2phantombanks.dat");
}

// ---- The file ----

bool PhantomClass::loadAtStart(const QString &path)
{
    if (path.isEmpty())
        return false;
    // noFile tells a missing file from a refused one: a missing file starts quietly, while a
    // refused one is moved aside and reported.
    bool noFile = false;
    if (const std::optional<PhantomBankFile::Content> content = PhantomBankFile::load(path, &noFile)) {
        apply(content->banks, content->names);
        return true;
    }
    if (noFile)
        return false; // no file yet
    // An empty backup path means the file could not be moved aside; m_fileHeld then keeps
    // saveAtQuit from writing over it for the whole run.
    const QString backup = DamagedFiles::keepAsBackup(path);
    if (backup.isEmpty()) {
        m_fileHeld = true;
        UserMessage::show(QStringLiteral("The phantom bank file \"%1\" is damaged or could not be read, and it could "
                                         "not be kept as a backup. The phantom banks start with initial programs "
                                         "and will not be saved over that file.")
                              .arg(nativePath(path)));
    } else {
        UserMessage::show(QStringLiteral("The phantom bank file \"%1\" is damaged or could not be read. It has been "
                                         "kept as \"%2\", and the phantom banks start with initial programs.")
                              .arg(nativePath(path), nativePath(backup)));
    }
    return false;
}

void PhantomClass::apply(const QList<QByteArray> &banks, const QList<QByteArray> &names)
{
    // Banks past MaxBanks are dropped, and a names list shorter than the banks leaves those names
    // empty. Slots past count are cleared, so nothing of an earlier collection remains. E.g. 3
    // banks fill slots 0-2, clear 3-1000 and give uCount 2; no banks give uCount -1.
    const qsizetype count = std::min<qsizetype>(banks.size(), MaxBanks);
    for (qsizetype i = 0; i < MaxBanks; ++i) {
        DATA[size_t(i)] = i < count ? banks[i] : QByteArray();
        BANK_NAME[size_t(i)] = i < count && i < names.size() ? names[i] : QByteArray();
    }
    uCount = count - 1;
}

QList<QByteArray> PhantomClass::banks() const
{
    QList<QByteArray> out;
    for (qint64 i = 0; i <= uCount; ++i)
        out.append(DATA[size_t(i)]);
    return out;
}

QList<QByteArray> PhantomClass::names() const
{
    QList<QByteArray> out;
    for (qint64 i = 0; i <= uCount; ++i)
        out.append(BANK_NAME[size_t(i)]);
    return out;
}

bool PhantomClass::PreSave_PHANTOM(const QString &path)
{
    if (uCount < 0)
        return true;
    QString error;
    if (ZZZZZ::Save_Settings(path, PhantomBankFile::format(banks(), names()), &error))
        return true;
    // The reason may be a sentence of its own: the message ends it once.
    while (error.endsWith(QLatin1Char('.')))
        error.chop(1);
    // Because of the trimming, a reason "Disk full." reads as: could not be saved to "x": Disk
    // full. The file was left as it was.
    UserMessage::show(QStringLiteral("The phantom banks could not be saved to \"%1\"%2. The file was left as it was.")
                          .arg(nativePath(path), error.isEmpty() ? QString() : QStringLiteral(": ") + error));
    return false;
}

bool PhantomClass::PreLoad_PHANTOM(const QString &path)
{
    // There is no noFile here: a missing file counts as refused, and the caller reports it.
    const std::optional<PhantomBankFile::Content> content = PhantomBankFile::load(path);
    if (!content)
        return false;
    apply(content->banks, content->names);
    return true;
}

bool PhantomClass::saveAtQuit()
{
    if (m_fileHeld)
        return false; // told at start; the damaged file stays as it is
    if (m_path.isEmpty()) {
        UserMessage::show(QStringLiteral("The phantom banks could not be saved: there is no preferences folder."));
        return false;
    }
    return PreSave_PHANTOM(m_path);
}

// ---- Banks and slots ----

bool PhantomClass::add_Bank(const QByteArray &data, const QByteArray &name)
{
    // The length test comes first, so a wrong-length bank returns false without the full-store
    // message.
    if (data.size() != BankBytes)
        return false;
    // uCount + 1 is the slot the bank would take, and slot 1001 does not exist. With uCount 1000
    // the store is full.
    if (uCount + 1 >= MaxBanks) {
        UserMessage::show(QStringLiteral("No bank was added: the phantom banks hold %1 banks, the most they can hold.")
                              .arg(MaxBanks));
        return false;
    }
    ++uCount;
    DATA[size_t(uCount)] = data;
    // E.g. the fifth bank (uCount 4) given the name "AB" is named "5".
    BANK_NAME[size_t(uCount)] = name.size() < 3 ? QByteArray::number(uCount + 1) : name;
    if (LIST_BANK) {
        QTableWidget &list = *LIST_BANK;
        // The row number is the list's row count + 1; when populate has filled the list, that
        // equals uCount + 1.
        addRow(list, {QString::number(list.rowCount() + 1) + QLatin1Char('.'), shownName(BANK_NAME[size_t(uCount)])});
        selectRow(list, list.rowCount() - 1);
        // Program row 0 is selected after the bank row, so a new bank opens at its first program.
        if (LIST_PROG)
            selectRow(*LIST_PROG, 0);
        // Read back from the lists, so the recorded selection is what the lists actually show.
        phan_BANK = selectedRow(list);
        if (LIST_PROG)
            phan_PROG = selectedRow(*LIST_PROG);
    }
    return true;
}

void PhantomClass::EXE_AddInitializedBank()
{
    V2_program initial;
    initial.INITIALIZE();
    // The initial program's image repeated once per program forms the bank; add_Bank refuses it
    // unless that comes to BankBytes.
    add_Bank(initial.image().repeated(Programs), InitialBankName);
}

QByteArray PhantomClass::get_prgData(qint64 bank, qint64 prog) const
{
    // An out-of-range bank or program gives an empty array. E.g. prog 3 is the slice starting at 3
    // * ImageSize.
    if (!bankInStore(bank) || prog < 0 || prog >= Programs)
        return {};
    return DATA[size_t(bank)].mid(prog * ImageSize, ImageSize);
}

void PhantomClass::set_prgData(qint64 bank, qint64 prog, const QByteArray &image)
{
    // A longer image is accepted, and only its first ImageSize bytes are copied.
    if (!bankInStore(bank) || prog < 0 || prog >= Programs || image.size() < ImageSize)
        return;
    QByteArray &data = DATA[size_t(bank)];
    // Copying into a bank of another length could run past its end, so such a bank is left alone.
    if (data.size() != BankBytes)
        return;
    std::copy_n(image.constData(), ImageSize, data.data() + prog * ImageSize);
}

QByteArray PhantomClass::export_Str(qint64 bank) const
{
    return bankInStore(bank) ? DATA[size_t(bank)] : QByteArray();
}

QByteArray &PhantomClass::export_Mem(qint64 bank)
{
    if (!bankInStore(bank)) {
        // Cleared on each such call, so what an earlier caller wrote into it is gone and never
        // reaches a real bank.
        m_noBank.clear();
        return m_noBank;
    }
    return DATA[size_t(bank)];
}

// ---- Lists ----

QString PhantomClass::formatPH(qint64 i)
{
    // One-based and zero-padded to three digits: 0 gives "001", 127 gives "128".
    return QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
}

QString PhantomClass::FormatPhan(qint64 i)
{
    return QString::number(i + 1);
}

void PhantomClass::bindBankList(QTableWidget *list)
{
    // Rebinding the same list does nothing only while its connection is live; otherwise the old
    // connection is cut before a new one is made, so Select_Bank is not connected twice.
    if (LIST_BANK == list && m_bankSelection)
        return;
    QObject::disconnect(m_bankSelection);
    m_bankSelection = {};
    LIST_BANK = list;
    if (list)
        m_bankSelection = QObject::connect(list, &QTableWidget::itemSelectionChanged, list, [this] { Select_Bank(); });
}

void PhantomClass::populate(QTableWidget *bankList, QTableWidget *progList)
{
    bindBankList(bankList);
    LIST_PROG = progList;
    if (!LIST_BANK)
        return;
    QTableWidget &banksView = *LIST_BANK;
    {
        // Signals are blocked while rows are rebuilt, so clearing and refilling the list does not
        // run Select_Bank on the way.
        const QSignalBlocker quiet(&banksView);
        banksView.setRowCount(0);
        if (banksView.columnCount() < 2)
            banksView.setColumnCount(2);
        for (qint64 i = 0; i <= uCount; ++i)
            addRow(banksView, {QString::number(i + 1) + QLatin1Char('.'), shownName(BANK_NAME[size_t(i)])});
    }
    // The recorded bank is selected again when the refilled list still has that row. A phan_BANK
    // past the end (e.g. 5 after loading 3 banks) clears the selection and empties the program
    // list.
    if (phan_BANK < banksView.rowCount()) {
        selectRow(banksView, phan_BANK);
    } else {
        selectRow(banksView, -1);
        if (LIST_PROG) {
            LIST_PROG->setRowCount(0);
            selectRow(*LIST_PROG, -1);
        }
    }
    if (LIST_PROG && phan_PROG < LIST_PROG->rowCount())
        selectRow(*LIST_PROG, phan_PROG);
    if (LIST_BANK)
        phan_BANK = selectedRow(*LIST_BANK);
    if (LIST_PROG)
        phan_PROG = selectedRow(*LIST_PROG);
    // A list with rows but no selection falls back to bank row 0.
    if (phan_BANK < 0 && LIST_BANK && LIST_BANK->rowCount() > 0)
        selectRow(*LIST_BANK, 0);
}

void PhantomClass::fillProgramRows()
{
    // Callers check LIST_PROG first; here it is dereferenced without a check.
    QTableWidget &list = *LIST_PROG;
    const QSignalBlocker quiet(&list);
    // Emptied and then set to 128 rows, so old items go and each row gets fresh cells from
    // setCell.
    list.setRowCount(0);
    if (list.columnCount() < 3)
        list.setColumnCount(3);
    list.setRowCount(Programs);
    for (int p = 0; p < Programs; ++p) {
        setCell(list, p, 0, formatPH(p));
        setCell(list, p, 1, QString::fromUtf8(PHAN_P[size_t(p)].Name()));
        setCell(list, p, 2, PHAN_P[size_t(p)].Category());
    }
}

void PhantomClass::Select_Bank()
{
    // With an empty bank list or no program list, PHAN_P and both lists stay as they were.
    if (!LIST_BANK || LIST_BANK->rowCount() == 0 || !LIST_PROG)
        return;
    phan_BANK = selectedRow(*LIST_BANK);
    // A bank of the wrong length is not unpacked, so the program list keeps showing the previous
    // bank.
    if (!bankInStore(phan_BANK) || DATA[size_t(phan_BANK)].size() != BankBytes)
        return;
    for (int p = 0; p < Programs; ++p)
        PHAN_P[size_t(p)].SetData(get_prgData(phan_BANK, p));
    fillProgramRows();
    // phan_PROG still holds the program selected before, so switching banks keeps the same program
    // row.
    selectRow(*LIST_PROG, phan_PROG);
    phan_BANK = selectedRow(*LIST_BANK);
    phan_PROG = selectedRow(*LIST_PROG);
}

void PhantomClass::Change_FactoryList(qint64 bank)
{
    if (Declarations::GONOT() || bank < 0 || bank > 3)
        return;
    const QByteArray &text = FactoryData::resourceText();
    // The four factory banks lie back to back from this offset: bank 2 starts at at + 2 * 262,144.
    const qsizetype at = ZUZ_FileL_Module::AllBanksPayloadOffset(text);
    if (at < 0)
        return;
    // Set only after the offset is found, so a missing payload keeps the previous factory bank.
    FactBank = bank;
    const qsizetype start = at + bank * BankBytes;
    for (int p = 0; p < Programs; ++p) {
        // Each program starts from a new V2_program before taking its data, so nothing of the
        // program shown before carries over.
        PHAN_P[size_t(p)] = V2_program();
        PHAN_P[size_t(p)].SetData(text.mid(start + p * ImageSize, ImageSize));
    }
    // PHAN_P is filled even when there is no program list to show it.
    if (!LIST_PROG)
        return;
    fillProgramRows();
    selectRow(*LIST_PROG, 0);
    if (LIST_BANK)
        phan_BANK = selectedRow(*LIST_BANK);
    phan_PROG = selectedRow(*LIST_PROG);
}

bool PhantomClass::assert_BP()
{
    if (ACTIVE && LIST_BANK)
        phan_BANK = selectedRow(*LIST_BANK);
    if (LIST_PROG)
        phan_PROG = selectedRow(*LIST_PROG);
    const bool bank = ACTIVE ? bankInStore(phan_BANK) : FactBank >= 0;
    // E.g. phantom mode with uCount 2, bank row 2 and program row 0 gives true; with no program
    // row, phan_PROG is -1 and the result is false.
    return bank && phan_PROG >= 0 && phan_PROG < Programs;
}

QList<int> PhantomClass::get_Selected()
{
    if (!assert_BP())
        return {};
    // Without a program list, the recorded program is the only one.
    if (!LIST_PROG)
        return {int(phan_PROG)};
    QList<int> rows = selectedRows(*LIST_PROG);
    // Rows past the 128 programs are dropped.
    rows.removeIf([](int row) { return row >= Programs; });
    return rows;
}

void PhantomClass::Update_Row(qint64 row)
{
    if (!assert_BP())
        return;
    writeRow(row);
}

void PhantomClass::writeRow(qint64 row)
{
    if (row < 0 || row >= Programs)
        return;
    V2_program &program = PHAN_P[size_t(row)];
    // A row the list does not have is only stored, not shown.
    if (LIST_PROG && row < LIST_PROG->rowCount()) {
        // The model stays quiet too: a name editor open in the row keeps what the user typed.
        const QSignalBlocker quiet(LIST_PROG.data());
        {
            const QSignalBlocker quietModel(LIST_PROG->model());
            setCell(*LIST_PROG, int(row), 1, QString::fromUtf8(program.Name()));
            setCell(*LIST_PROG, int(row), 2, program.Category());
        }
        // With the model's signals blocked the view is not told of the change, so it is repainted
        // by hand.
        LIST_PROG->viewport()->update();
    }
    // In factory mode nothing is stored, so the factory data is never changed.
    if (ACTIVE && bankInStore(phan_BANK))
        set_prgData(phan_BANK, row, program.image());
}

void PhantomClass::Send_and_edit()
{
    if (!assert_BP())
        return;
    ModuleNew::SendCommandMessage(CommandCode::Voice);
    // A send that failed, or a damaged program, has been reported by the sender.
    (void)ZZZZZ::Send_Edit_Program(PHAN_P[size_t(phan_PROG)], true);
    // With no main window registered, the program is still sent but no window is brought up.
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowMainWindow();
}

// ---- Collections and loads ----

void PhantomClass::menu_FileSaveBankCollectionFile()
{
    // A failed write has been reported; a cancelled dialog ends the command.
    (void)File_Save_Set();
}

bool PhantomClass::File_Save_Set()
{
    // Collections are saved only in phantom mode; in factory mode no dialog opens and false is
    // returned.
    if (!ACTIVE)
        return false;
    const QString path = FileH::Dialog_Save(QStringLiteral("Save Program Banks Collection"),
                                            V2_FileTypes::VER2BanksCollection(), QString());
    if (path.isEmpty())
        return false;
    if (uCount < 0) {
        UserMessage::show(QStringLiteral("There are no phantom banks to save."));
        return false;
    }
    return PreSave_PHANTOM(path);
}

void PhantomClass::menu_EditNewCollection()
{
    if (!ACTIVE)
        return;
    // Yes saves first, and a save that fails or is cancelled stops the new collection, so the
    // current one is not lost.
    switch (App::askYesNoCancel(QStringLiteral("Save Current Collection?"))) {
    case App::Answer::Cancel:
        return;
    case App::Answer::Yes:
        if (!File_Save_Set())
            return;
        break;
    case App::Answer::No:
        break;
    }
    // All slots are emptied and uCount becomes -1, so the initial bank is added as bank 1.
    apply({}, {});
    if (LIST_BANK) {
        // Cleared under blocked signals so Select_Bank does not run on the removed rows; add_Bank
        // then appends the single row and populate rebuilds the selection.
        const QSignalBlocker quiet(LIST_BANK.data());
        LIST_BANK->setRowCount(0);
    }
    EXE_AddInitializedBank();
    populate(LIST_BANK, LIST_PROG);
}

void PhantomClass::menu_FileLoadBankCollectionFile()
{
    if (!ACTIVE)
        return;
    const QString path = FileH::Dialog_Load(QStringLiteral("Load Program Banks Collection"),
                                            V2_FileTypes::VER2BanksCollection(), QString());
    if (path.isEmpty())
        return;
    // A refused file changes nothing in the store, so the lists are not refilled.
    if (!PreLoad_PHANTOM(path)) {
        UserMessage::show(QStringLiteral("The file \"%1\" is not a bank collection, or it could not be read. The "
                                         "phantom banks were left as they were.")
                              .arg(nativePath(path)));
        return;
    }
    populate(LIST_BANK, LIST_PROG);
}

void PhantomClass::menu_LoadBankFromFromFile()
{
    if (!ACTIVE)
        return;
    const QString path = FileH::Dialog_Load(QStringLiteral("Load ") + NewLibrary_Module::SYNTH_NAME
                                                + QStringLiteral(" Program Banks"),
                                            V2_FileTypes::VER2Banks(), QString());
    if (path.isEmpty())
        return;
    const QByteArray bytes = FileH::Load_Binary_File(path);
    // The file name becomes the bank name, kept by add_Bank when it is 3 bytes or longer.
    const QByteArray name = QFileInfo(path).fileName().toUtf8();
    // The two accepted forms are told apart only by length: raw images are added as they are, and
    // dumps are converted first.
    if (bytes.size() == BankBytes) {
        add_Bank(bytes, name);
        return;
    }
    if (bytes.size() == BankDumpFileSize) {
        QByteArray bank;
        bank.reserve(BankBytes);
        V2_program work;
        for (int i = 0; i < Programs; ++i) {
            // One V2_program is reused: each dump is parsed into it and its image appended, and
            // 128 images make up one bank.
            work.setSysexDat(bytes.mid(i * DumpSize, DumpSize));
            bank.append(work.image());
        }
        add_Bank(bank, name);
        return;
    }
    UserMessage::show(QStringLiteral("The file \"%1\" is not a bank file: it must hold one bank, as 262,144 bytes "
                                     "of programs or as 128 program dumps (300,288 bytes)."
                                     " No bank was added.")
                          .arg(nativePath(path)));
}

void PhantomClass::menu_LoadFromProgramBank(int bank)
{
    // bank is an instrument bank; its 128 programs are taken from the programs held in memory.
    if (!ACTIVE || bank < 0 || bank >= ProgramLayout::Banks)
        return;
    QByteArray data;
    data.reserve(BankBytes);
    for (int p = 0; p < Programs; ++p)
        data.append(Declaration_Module::V2_PROG()[size_t(bank)][size_t(p)].image());
    add_Bank(data, (NewLibrary_Module::SYNTH_NAME + QStringLiteral(" Bank ") + Declaration_Module::FormatBank(bank))
                       .toUtf8());
}

void PhantomClass::menu_LoadFromGeneticsTopOffSpring()
{
    if (!ACTIVE)
        return;
    // The smaller of the two counts, so the loop never reads past the TopKids list.
    const qint64 count = std::min<qint64>(Declaration_Module::TopKidsCount(), qint64(Declaration_Module::TopKids().size()));
    int k = 1;
    QByteArray image;
    image.reserve(BankBytes);
    const auto name = [&k] { return QByteArrayLiteral("Top Offspring ") + QByteArray::number(k); };
    for (qint64 i = 0; i < count; ++i) {
        // A full bank is added before the next image goes in, so more offspring spill into "Top
        // Offspring 2", "3" and so on. E.g. 300 offspring give two full banks, and a third with 44
        // that is then padded.
        if (image.size() >= BankBytes) {
            add_Bank(image, name());
            ++k;
            image.clear();
        }
        image.append(Declaration_Module::TopKids()[size_t(i)].image());
    }
    V2_program initial;
    initial.INITIALIZE();
    // The last bank is padded with initial programs up to BankBytes; the emptiness test stops an
    // endless loop on an empty image. With no offspring, one all-initial bank is added.
    while (image.size() < BankBytes && !initial.image().isEmpty())
        image.append(initial.image());
    add_Bank(image, name());
}

QByteArray PhantomClass::collectPhantomBank() const
{
    QByteArray out;
    out.reserve(BankBytes);
    // The result is BankBytes long only when every image is ImageSize long; menu_ExportBank checks
    // both.
    for (const V2_program &program : PHAN_P)
        out.append(program.image());
    return out;
}

// ---- Export and dump ----

QString PhantomClass::exportName(int bank) const
{
    // Phantom mode leads with the selected bank's own name and puts the target's short name in
    // brackets; factory mode names the factory bank from Bank_Name_Short(FactBank + 4); otherwise
    // the name is generic.
    const QString shortName = NewLibrary_Module::Bank_Name_Short(bank);
    if (ACTIVE && uCount >= 0 && bankInStore(phan_BANK))
        return shownName(BANK_NAME[size_t(phan_BANK)]) + QStringLiteral(" (") + shortName + QLatin1Char(')');
    if (!ACTIVE && FactBank >= 0)
        return QStringLiteral("Factory Bank ") + NewLibrary_Module::Bank_Name_Short(FactBank + 4);
    return NewLibrary_Module::SYNTH_NAME + QStringLiteral(" Bank ") + shortName;
}

void PhantomClass::Format_PhProgram_Bank(int bank, bool reset)
{
    // reset empties the session's dump list first, so an export holds only this bank's dumps.
    if (reset)
        session().bankDumps.Q_BANK_SYX.clear();
    // Each program is formatted for instrument bank bank, slot i; menu_ExportBank then joins the
    // session's Q_BANK_SYX into the file.
    for (int i = 0; i < Programs; ++i)
        ZUZ_Format::Format_Program_Set(PHAN_P[size_t(i)], bank, i);
}

void PhantomClass::menu_ExportBank(int bank)
{
    if (bank < 0 || bank >= ProgramLayout::Banks)
        return;
    const QString suggested = exportName(bank);
    // The joined length and each image are both checked, so a short image cannot be offset by a
    // long one.
    if (collectPhantomBank().size() != BankBytes
        || std::any_of(PHAN_P.begin(), PHAN_P.end(), [](const V2_program &p) { return p.image().size() != ImageSize; })) {
        UserMessage::show(QStringLiteral("Program Bank not complete!"));
        return;
    }
    Format_PhProgram_Bank(bank, true);
    QByteArray bytes;
    bytes.reserve(BankDumpFileSize);
    for (const QByteArray &dump : std::as_const(session().bankDumps.Q_BANK_SYX))
        bytes.append(dump);
    // A failed write has been reported; a cancelled dialog ends the command.
    (void)File_Manager::File_Save_As(bytes, QStringLiteral("Save ") + NewLibrary_Module::SYNTH_NAME + QStringLiteral(" Program Bank"),
                                     V2_FileTypes::RawSysex() + V2_FileTypes::V2_ProgramBank(), suggested);
}

void PhantomClass::menu_MIDIDumpBanktoBank(int bank)
{
    if (bank < 0 || bank >= ProgramLayout::Banks)
        return;
    // With no transmitter registered, nothing is sent.
    BankTransmits::Transmits *transmits = BankTransmits::transmits();
    if (!transmits)
        return;
    std::vector<std::pair<int, V2_program>> shown;
    shown.reserve(PHAN_P.size());
    // Each slot number is paired with a copy of its program, from 0 to 127 in order.
    for (int p = 0; p < Programs; ++p)
        shown.emplace_back(p, PHAN_P[size_t(p)]);
    transmits->PhantomBank(bank, shown);
}
