#include "phantom/FileH.h"

#include "core/app/Additions_Module.h"
#include "core/app/DragTargets.h"
#include "core/app/Session.h"
#include "core/files/FileDialogs.h"
#include "core/files/PhantomBankFile.h"
#include "core/files/ZZZZZ_Files.h"
#include "phantom/PhantomClass.h"

#include <algorithm>

namespace FileH {

// The store as the drag manager sees it. Outside the anonymous namespace: the store, a type the
// session names, holds one.
class PhantomDropTarget final : public DragTargets::PhantomBanks
{
public:
    bool ACTIVE() const override { return PhC() && PhC()->ACTIVE; }
    bool assert_BP() override { return PhC() && PhC()->assert_BP(); }
    int phan_PROG() const override { return PhC() ? int(PhC()->phan_PROG) : -1; }
    V2_program &PHAN_P(int row) override { return PhC()->PHAN_P[size_t(std::clamp(row, 0, PhantomClass::Programs - 1))]; }
    void Update_Row(int row) override
    {
        if (PhC())
            PhC()->Update_Row(row);
    }
};

// The phantom bank store of a session and the drop target that reaches it.
struct Store
{
    std::unique_ptr<PhantomClass> PhC;
    PhantomDropTarget target;
};

namespace {

Store &store()
{
    std::shared_ptr<Store> &held = session().phantomStore;
    if (!held)
        held = std::make_shared<Store>();
    return *held;
}

} // namespace

std::unique_ptr<PhantomClass> &PhC() { return store().PhC; }

void makeStore()
{
    PhC() = std::make_unique<PhantomClass>();
}

DragTargets::PhantomBanks *phantomBanks()
{
    return PhC() ? &store().target : nullptr;
}

QString Dialog_Load(const QString &title, const FileFilter &filter, const QString &suggestedName)
{
    return FileDialogs::current().openFile(title, filter, suggestedName);
}

QString Dialog_Save(const QString &title, const FileFilter &filter, const QString &suggestedName)
{
    return filter.withExtension(
        FileDialogs::current().saveFile(title, filter, Additions_Module::checkFileName(suggestedName)));
}

QByteArray Load_Binary_File(const QString &path)
{
    if (path.isEmpty())
        return {};
    return ZZZZZ::Open_File(path, nullptr, PhantomBankFile::MostBytes);
}

} // namespace FileH
