#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

#include "core/model/ProgramLayout.h"

// One layer on its own: 1024 bytes in the layout of layer A (byte i is parameter i of the
// layer). The layer clipboard and the template lists hold these. The object owns its bytes:
// SetData stores a copy and getData hands one out.
class VoiceClass
{
public:
    static constexpr int LayerSize = ProgramLayout::LayerSize;
    static constexpr int CategoryByte = ProgramLayout::CategoryByte;
    static constexpr int NameStart = ProgramLayout::NameA;
    static constexpr int NameLength = ProgramLayout::NameLength;

    // Empty until the first SetData with at least 1024 bytes.
    QByteArray Data;

    // Keeps a copy of the block's first 1024 bytes; a shorter block is ignored.
    void SetData(const QByteArray &block);
    QByteArray getData() const;
    // The 20 name bytes as stored, trailing blanks included.
    QByteArray Name() const;
    // Category 0-25; a stored value above 25 is written back as 0.
    qint64 Cat();
    // The program library's label of Cat().
    QString Category();

private:
    int byteAt(int index) const;
};

namespace Declaration_Module {

// The layer clipboard of the Edit menu, the running session's (session().clipboards): empty
// until the first Copy Layer, then the last layer copied. Never saved.
std::unique_ptr<VoiceClass> &COPY_LAYER();

} // namespace Declaration_Module
