/*
 * Builds the parameter chooser's menu from the generator table and maps the presenter's answer
 * back to an entry index. The root holds NONE, then one submenu per group in ChooserGroups with
 * that group's table entries in table order, and finally entries 34 and 35 a second time. Each
 * menu tag is the entry index itself, so the answer needs no lookup.
 */
#include "controls/GeneratParClass.h"

#include "core/app/Declaration_Module.h"
#include "core/app/MenuPresenter.h"
#include "core/model/PanelGroup.h"
#include "core/model/Ver_2_Module.h"

namespace {

// The presenter answers -1 for a dismissed menu, so "NONE" carries a tag of its own.
constexpr qint64 NoneTag = 20000;

// The groups offered, in menu order; of the modulation and controllers groups only the amounts.
constexpr qint64 ChooserGroups[] = {
    PanelGroup::Oscillators, PanelGroup::Amplifier, PanelGroup::AuxEnvelope, PanelGroup::Filter,
    PanelGroup::Effect, PanelGroup::Lfo, PanelGroup::Modulation, PanelGroup::Glide,
    PanelGroup::Unison, PanelGroup::Miscellaneous, PanelGroup::Clock, PanelGroup::Controllers,
};

bool amountsOnly(qint64 group)
{
    return group == PanelGroup::Modulation || group == PanelGroup::Controllers;
}

} // namespace

qint64 GeneratParClass::Pad_Pop()
{
    MenuNode root;
    root.children.push_back(MenuNode::entry(QStringLiteral("NONE"), NoneTag));
    for (qint64 group : ChooserGroups) {
        MenuNode sub;
        sub.text = Ver_2_Module::GrpName[size_t(group)];
        for (qint64 i = 0; i <= GenPar_Count; ++i) {
            if (GenPar_Group[i] != group)
                continue;
            // In the modulation and controllers submenus only captions ending in "Amount", in any
            // case, are offered.
            if (amountsOnly(group)
                && GenPar_Desc[i].right(6).compare(QStringLiteral("Amount"), Qt::CaseInsensitive) != 0)
                continue;
            sub.children.push_back(MenuNode::entry(GenPar_Desc[i], i));
        }
        root.children.push_back(sub);
    }
    // Entries 34 and 35, LPF Cutoff and Resonance in the table, are repeated directly at the root.
    root.children.push_back(MenuNode::entry(GenPar_Desc[34], 34));
    root.children.push_back(MenuNode::entry(GenPar_Desc[35], 35));

    const qint64 chosen = MenuPresenter::popUp(root, 0);
    if (chosen == NoneTag)
        return -1;
    // A dismissed menu answers -1, which falls here with any other tag outside 0..GenPar_Count.
    if (chosen < 0 || chosen > GenPar_Count)
        return NothingChosen;
    return chosen;
}
