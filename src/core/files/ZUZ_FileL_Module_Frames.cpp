/*
 * Finds and builds the two framed layouts whose markers and sizes the header declares: the
 * all-banks frame, whose end marker must sit at one fixed distance behind a start marker, and the
 * program-list frame, whose end marker is searched at record boundaries from the back.
 * GET_DATA_FROM_FILE is the plain first-start-to-first-end search, and the program-list search
 * falls back to the same rule. The readers return offsets or copies and never change the text; the
 * builders only join the markers and payload.
 */
#include "core/files/ZUZ_FileL_Module_Frames.h"

#include "core/model/ProgramLayout.h"

namespace ZUZ_FileL_Module {

namespace {

// True when `marker` lies in `text` at `offset` (the whole marker, inside the text).
bool markerAt(const QByteArray &text, qsizetype offset, const QByteArray &marker)
{
    // Written this way rather than as offset + size > text.size(), the test also rejects a marker
    // longer than the whole text.
    if (offset < 0 || offset > text.size() - marker.size())
        return false;
    return QByteArrayView(text).sliced(offset, marker.size()) == marker;
}

} // namespace

QByteArray GET_DATA_FROM_FILE(const QByteArray &start, const QByteArray &end, const QByteArray &text)
{
    if (start.isEmpty() || end.isEmpty())
        return QByteArray();
    const qsizetype s = text.indexOf(start);
    if (s < 0)
        return QByteArray();
    // An end delimiter within the first 14 bytes is never seen.
    const qsizetype e = text.indexOf(end, 14);
    // An end at or before the start gives nothing, even when a later end would follow the start.
    if (e < 0 || e <= s)
        return QByteArray();
    const qsizetype from = s + start.size();
    // An end that begins inside the start delimiter itself is refused here.
    if (e < from)
        return QByteArray();
    return text.mid(from, e - from);
}

qsizetype AllBanksPayloadOffset(const QByteArray &text)
{
    for (qsizetype s = text.indexOf(DataStart); s >= 0; s = text.indexOf(DataStart, s + 1)) {
        // Each later start lies further on, so once a full 1,048,602-byte frame no longer fits
        // behind one, none fits behind any later one.
        if (s > text.size() - AllBanksFrameBytes)
            break;
        // The end marker is checked only at s + 13 + 1,048,576; a start marker whose end is
        // elsewhere is skipped, and the next start is tried.
        if (markerAt(text, s + MarkerBytes + AllBanksBytes, DataEnd))
            return s + MarkerBytes;
    }
    return -1;
}

QByteArray AllBanksPayload(const QByteArray &text)
{
    const qsizetype at = AllBanksPayloadOffset(text);
    return at < 0 ? QByteArray() : text.mid(at, AllBanksBytes);
}

QByteArray AllBanksFrame(const QByteArray &payload)
{
    QByteArray frame;
    frame.reserve(payload.size() + 2 * MarkerBytes);
    frame.append(DataStart).append(payload).append(DataEnd);
    return frame;
}

ProgramListSpan ProgramListPayloadSpan(const QByteArray &text)
{
    ProgramListSpan span;
    const qsizetype s = text.indexOf(LibrStart);
    if (s < 0)
        return span;
    const qsizetype first = s + MarkerBytes;
    if (text.size() - MarkerBytes < first)
        return span;
    // The frame's end first: the last record boundary that holds the end marker. A record
    // whose bytes begin with the marker lies before it and stays in the list.
    constexpr qsizetype record = ProgramLayout::ImageSize;
    // The last boundary where a whole marker still fits: with 6,170 bytes (13 + 3 × 2,048 + 13),
    // (6,170 − 13 − 13) / 2,048 = 3, so last = 13 + 6,144 = 6,157.
    const qsizetype last = first + (text.size() - MarkerBytes - first) / record * record;
    for (qsizetype at = last; at >= first; at -= record) {
        if (markerAt(text, at, LibrEnd)) {
            span.offset = first;
            span.length = at - first;
            // Only a start at byte 0 and a marker ending exactly at the text's end, as in that
            // 6,170-byte example, count as whole.
            span.whole = (s == 0 && at + MarkerBytes == text.size());
            return span;
        }
    }
    // The plain delimiter search, as GET_DATA_FROM_FILE does it.
    const qsizetype e = text.indexOf(LibrEnd, 14);
    if (e < 0 || e < first)
        return span;
    span.offset = first;
    span.length = e - first;
    return span;
}

QByteArray ProgramListPayload(const QByteArray &text, bool *whole)
{
    const ProgramListSpan span = ProgramListPayloadSpan(text);
    if (whole)
        *whole = span.whole;
    if (span.offset < 0)
        return QByteArray();
    return text.mid(span.offset, span.length);
}

QList<QByteArray> ProgramListImages(const QByteArray &payload)
{
    QList<QByteArray> images;
    const qsizetype count = payload.size() / ProgramLayout::ImageSize;
    images.reserve(count);
    for (qsizetype k = 0; k < count; ++k)
        images.append(payload.mid(k * ProgramLayout::ImageSize, ProgramLayout::ImageSize));
    return images;
}

QByteArray ProgramListFrame(const QList<QByteArray> &images)
{
    QByteArray frame;
    frame.reserve(images.size() * ProgramLayout::ImageSize + 2 * MarkerBytes);
    frame.append(LibrStart);
    for (const QByteArray &image : images)
        frame.append(image);
    frame.append(LibrEnd);
    return frame;
}

} // namespace ZUZ_FileL_Module
