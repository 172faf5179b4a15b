/*
 * Holds one program image and guards each byte access against its size. Whole replacements go
 * through replaceImage, which renews imageId. Byte and range writes leave imageId as it is, which
 * lets the undo store tell a newly loaded program from an edited one. Names pass through
 * ProgramNames::fitName into their fixed fields. Category numbers above the limit are stored as 0,
 * and their names come from a provider kept in the running session.
 */
#include "core/model/V2_program.h"

#include "core/app/Session.h"
#include "core/model/InitialProgram.h"
#include "core/model/ProgramLayout.h"
#include "core/model/ProgramNames.h"

#include <algorithm>

namespace {

// A block of its own for a block that came from outside: the caller may hold a raw pointer
// into its bytes or hand a QByteArray::fromRawData view of a buffer it frees later.
QByteArray ownCopy(const QByteArray &source)
{
    // A null source stays null, so hasImage stays false.
    if (source.isNull())
        return QByteArray();
    return QByteArray(source.constData(), source.size());
}

} // namespace

void V2_program::replaceImage(QByteArray bytes)
{
    Data = std::move(bytes);
    m_imageId.renew();
}

int V2_program::byteAt(qint64 index) const
{
    // The cast to unsigned char makes byte 0xF0 read as 240, not -16.
    if (index < 0 || index >= Data.size())
        return 0;
    return static_cast<unsigned char>(Data.at(index));
}

void V2_program::setByteAt(qint64 index, int value)
{
    if (index < 0 || index >= Data.size())
        return;
    Data[index] = static_cast<char>(static_cast<unsigned char>(value));
}

void V2_program::setBytes(qint64 start, const QByteArray &bytes)
{
    if (start < 0 || start >= Data.size())
        return;
    // A handle of its own: bytes may be this image, and data() below detaches from it.
    const QByteArray source = bytes;
    // Image of 2048 bytes, start 2040, 20 bytes given: only 8 are copied.
    const qint64 count = qMin<qint64>(source.size(), Data.size() - start);
    if (count > 0)
        std::copy_n(source.constData(), count, Data.data() + start);
}

// ---- The image as a whole ----

bool V2_program::OK() const { return Data.size() == ProgramLayout::ImageSize; }

QByteArray V2_program::getData() const { return Data; }

void V2_program::SetData(const QByteArray &block) { replaceImage(ownCopy(block)); }

void V2_program::CopyFrom(const V2_program &other)
{
    // Copying an object into itself does not count as a new image.
    if (this == &other)
        return;
    replaceImage(other.Data);
}

void V2_program::CopyFromStr(const QByteArray &text)
{
    if (text.size() == ProgramLayout::ImageSize)
        replaceImage(ownCopy(text));
}

void V2_program::INITIALIZE()
{
    const QByteArray &initial = InitialProgram::image();
    // Only a whole image is taken; anything else leaves an empty one that OK() reports.
    replaceImage(initial.size() == ProgramLayout::ImageSize ? initial : QByteArray("", 0));
}

QByteArray V2_program::BasicProgram() { return QByteArray(ProgramLayout::ImageSize, '\0'); }

bool V2_program::CompareDATA(const QByteArray &block) const
{
    // A short block or image compares false, even when the bytes it holds match.
    if (block.size() < ProgramLayout::ImageSize || Data.size() < ProgramLayout::ImageSize)
        return false;
    for (int i = 0; i < ProgramLayout::ImageSize; ++i) {
        if (block.at(i) != Data.at(i))
            return false;
    }
    return true;
}

bool V2_program::CompareNAME(const QByteArray &block) const
{
    // The 20 name bytes of layer A only.
    if (block.size() < ProgramLayout::NameA + ProgramLayout::NameLength || Data.size() < ProgramLayout::NameA + ProgramLayout::NameLength)
        return false;
    return block.mid(ProgramLayout::NameA, ProgramLayout::NameLength) == Data.mid(ProgramLayout::NameA, ProgramLayout::NameLength);
}

// ---- Names and category ----

QByteArray V2_program::readBytes(int start, int count) const
{
    // A start past the end gives an empty block, and mid clips the count at the end.
    if (start >= Data.size())
        return QByteArray();
    return Data.mid(start, count);
}

void V2_program::writeName(int start, const QByteArray &text)
{
    const QByteArray name = ProgramNames::fitName(text);
    // The bytes go one at a time through setByteAt, so on a short image the ones past the end are
    // dropped.
    for (int k = 0; k < ProgramLayout::NameLength; ++k)
        setByteAt(start + k, static_cast<unsigned char>(name.at(k)));
}

QByteArray V2_program::Name() const { return readBytes(ProgramLayout::NameA, ProgramLayout::NameLength); }
void V2_program::SetNameA(const QByteArray &text) { writeName(ProgramLayout::NameA, text); }
QByteArray V2_program::LayerNameB() const { return readBytes(ProgramLayout::NameB, ProgramLayout::NameLength); }
void V2_program::SetNameB(const QByteArray &text) { writeName(ProgramLayout::NameB, text); }

QString V2_program::trimName() const { return QString::fromUtf8(Name()).trimmed(); }

qint64 V2_program::Cat()
{
    const int value = byteAt(ProgramLayout::CategoryByte);
    // A stored 30 is rewritten as 0, and 0 is returned.
    if (value > ProgramLayout::MaxCategory) {
        setByteAt(ProgramLayout::CategoryByte, 0);
        return 0;
    }
    return value;
}

void V2_program::SetCat(qint64 number)
{
    // A number out of range, such as -1 or 40, is written as 0.
    setByteAt(ProgramLayout::CategoryByte, (number >= 0 && number <= ProgramLayout::MaxCategory) ? static_cast<int>(number) : 0);
}

QString V2_program::Category() { return categoryName(Cat()); }

QString V2_program::categoryName(qint64 category)
{
    // Gives an empty text when there is no session or no provider.
    if (!hasSession())
        return QString();
    const CategoryNames &provider = session().categoryNames;
    return provider ? provider(category) : QString();
}

void V2_program::setCategoryNameProvider(CategoryNames provider)
{
    // Needs a running session. It replaces any provider set before.
    session().categoryNames = std::move(provider);
}
