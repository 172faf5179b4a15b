#include "editor/EditX.h"

#include "core/app/CommandDispatch.h"

// Snap Shots, Sound Generators and Templates menus. Program Genetics and Morpher wait for the
// real panels of their views, Patch Maker and the six templates for their windows' targets.
void EditX::AddMenuHandlers_SnapShots()
{
    bindCommand(QStringLiteral("SnapShotAddSnapshot"), [this] { return _SnapShotAddSnapshot_Action(); });
    bindCommand(QStringLiteral("SnapShotViewSnapShots"), [this] { return _SnapShotViewSnapShots_Action(); });

    bindWhenViewBuilt(QStringLiteral("OptionsProgramGenetics"), QStringLiteral("SndMut"),
                      [this] { return _OptionsProgramGenetics_Action(); });
    bindWhenViewBuilt(QStringLiteral("OptionsMorpher"), QStringLiteral("Morpher"),
                      [this] { return _OptionsMorpher_Action(); });
    bindWhenInstalled(QStringLiteral("SoundGeneratorsPatchMaker"), QStringLiteral("CommandTargets::ShowPatchMaker"),
                      [this] { return _SoundGeneratorsPatchMaker_Action(); });

    const QString templates = QStringLiteral("CommandTargets::ShowTemplateWindow");
    bindWhenInstalled(QStringLiteral("FileArpTemplates"), templates, [this] { return _FileArpTemplates_Action(); });
    bindWhenInstalled(QStringLiteral("FileFilterTemplates"), templates, [this] { return _FileFilterTemplates_Action(); });
    bindWhenInstalled(QStringLiteral("TemplatesGatedSequencerTemplates"), templates,
                      [this] { return _TemplatesGatedSequencerTemplates_Action(); });
    bindWhenInstalled(QStringLiteral("TemplatesPolySequencerTemplates"), templates,
                      [this] { return _TemplatesPolySequencerTemplates_Action(); });
    bindWhenInstalled(QStringLiteral("TemplatesLayerTempl"), templates, [this] { return _TemplatesLayerTempl_Action(); });
    bindWhenInstalled(QStringLiteral("TemplatesEffectTemplates"), templates,
                      [this] { return _TemplatesEffectTemplates_Action(); });
}

namespace {

// The template window of a kind, made on first use; it reads the edit buffer itself.
bool showTemplates(TemplateKind kind)
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowTemplateWindow(kind);
    return true;
}

} // namespace

// Both go through the librarian dispatcher and then leave the choice to the application menu,
// which has no command of these names.
bool EditX::_SnapShotAddSnapshot_Action()
{
    ModPop::AccessPRO(LibrarianCode::SnapshotOfEditBuffer);
    return false;
}

bool EditX::_SnapShotViewSnapShots_Action()
{
    ModPop::AccessPRO(LibrarianCode::Snapshots);
    return false;
}

// The two views report the choice not handled; the application menu has no command of these
// names, so nothing follows.
bool EditX::_OptionsProgramGenetics_Action()
{
    ModPop::AccessPRO(LibrarianCode::Genetics);
    return false;
}

bool EditX::_OptionsMorpher_Action()
{
    ModPop::AccessPRO(LibrarianCode::Morpher);
    return false;
}

bool EditX::_SoundGeneratorsPatchMaker_Action()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowPatchMaker();
    return true;
}

bool EditX::_FileArpTemplates_Action() { return showTemplates(TemplateKind::Arpeggiator); }
bool EditX::_FileFilterTemplates_Action() { return showTemplates(TemplateKind::Filter); }
bool EditX::_TemplatesGatedSequencerTemplates_Action() { return showTemplates(TemplateKind::GatedSequencer); }
bool EditX::_TemplatesPolySequencerTemplates_Action() { return showTemplates(TemplateKind::PolySequencer); }
bool EditX::_TemplatesLayerTempl_Action() { return showTemplates(TemplateKind::Layer); }
bool EditX::_TemplatesEffectTemplates_Action() { return showTemplates(TemplateKind::Effect); }
