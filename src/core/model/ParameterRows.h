#pragma once

#include <QString>
#include <QtGlobal>

#include <span>

#include "core/model/Ver_2_Module.h"

// One fully initialised entry of the parameter table, as the group fillers list them.
struct ParameterRow
{
    int index;
    const char *caption;
    int left, top, width, height;
    int min, max;
    int controlType;
    int valueTextType;
    int nrpn;
};

// Initialises the listed entries of layer A, in list order, in one group.
inline void initializeRows(qint64 group, std::span<const ParameterRow> rows)
{
    for (const ParameterRow &r : rows)
        Ver_2_Module::ParV[r.index]->InitializeMe(r.index, group, QString::fromLatin1(r.caption), r.left, r.top,
                                                  r.width, r.height, r.min, r.max, r.controlType, r.valueTextType,
                                                  r.nrpn);
}
