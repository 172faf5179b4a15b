/*
 * Implements the developer's "Debug" log window: one text area and the Copy and Clear buttons.
 * Plain logging calls go through append, which adds to whatever the text area shows. Traffic calls
 * go through traffic, which adds a line to m_debStr and then replaces the text area with that
 * record. So lines from Print calls disappear at the next REC or TRN line. Copy reads only
 * m_debStr, and Clear empties both the text area and m_debStr.
 */
#include "tools/DebugWin.h"


#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Plain log lines end with LineEnd. Hex and traffic lines end with CrLf, so the text copied to the
// clipboard carries CR LF line ends.
const QString LineEnd = QStringLiteral("\n");
const char CrLf[] = "\r\n";

} // namespace

void DebugWin::showWindow()
{
    openWindow();
}

DebugWin::DebugWin()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DebugWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Debug"));
    resize(491, 300);
    setMinimumSize(64, 64);
    // The maximum width equals the starting width of 491, so only the height can change and the
    // buttons at x 405 never need to move.
    setMaximumSize(491, 32000);

    m_copy = new QPushButton(QStringLiteral("Copy"), this);
    m_copy->setObjectName(QStringLiteral("BevelButton1"));
    m_copy->setGeometry(405, 22, 60, 22);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setGeometry(13, 8, 374, 280);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colours = m_text->palette();
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::Base, Qt::white);
    m_text->setPalette(colours);
    m_clear = new QPushButton(QStringLiteral("Clear"), this);
    m_clear->setObjectName(QStringLiteral("BevelButton2"));
    m_clear->setGeometry(405, 56, 60, 22);
    setTabOrder(m_copy, m_text);
    setTabOrder(m_text, m_clear);
    connect(m_copy, &QPushButton::clicked, this, &DebugWin::BevelButton1_Action);
    connect(m_clear, &QPushButton::clicked, this, &DebugWin::BevelButton2_Action);
}

DebugWin::~DebugWin() = default;

QByteArray DebugWin::hexList(const QByteArray &s, qsizetype count)
{
    QByteArray out;
    // The count is clamped to the string's length. For a 3-byte string, a count of 5 lists 3 bytes
    // and a count of -1 lists none. The bytes 0x0A 0xFF give "A FF ".
    const qsizetype n = qBound(qsizetype(0), count, s.size());
    for (qsizetype i = 0; i < n; ++i)
        out += QByteArray::number(quint8(s.at(i)), 16).toUpper() + ' ';
    return out;
}

void DebugWin::append(const QString &piece)
{
    // The whole text is read and written back on every call, and the cursor is then moved to the
    // end so the newest line is in view.
    m_text->setPlainText(m_text->toPlainText() + piece);
    m_text->moveCursor(QTextCursor::End);
}

void DebugWin::Print(const QString &s)
{
    setWindowTitle(s);
    append(s + LineEnd);
}

void DebugWin::PrintS(const QString &s)
{
    append(s + LineEnd);
}

void DebugWin::PrintI(qint64 n)
{
    setWindowTitle(QString::number(n));
    append(QString::number(n) + LineEnd);
}

void DebugWin::PrintIL(qint64 n)
{
    append(QLatin1Char(' ') + QString::number(n));
}

void DebugWin::PrintC(qint64 a, qint64 b, qint64 c)
{
    const auto hex = [](qint64 v) { return QString::number(v, 16).toUpper(); };
    append(hex(a) + QLatin1Char(' ') + hex(b) + QLatin1Char(' ') + hex(c) + LineEnd);
}

void DebugWin::PrintX(const QByteArray &s)
{
    PrintXL(s, s.size());
}

void DebugWin::PrintXL(const QByteArray &s, qint64 count)
{
    // The length in brackets is always the whole string's size, even when count lists fewer bytes.
    // A 10-byte string with count 2 gives "(10) " followed by two hex bytes.
    append(QStringLiteral("(%1) ").arg(s.size()) + QString::fromLatin1(hexList(s, count)) + QLatin1String(CrLf));
}

void DebugWin::traffic(const char *head, const QByteArray &s)
{
    // The head already carries its opening bracket, for example "REC (" plus "3) " plus the hex
    // list. The record is kept as Latin-1 bytes, and the text area is rebuilt from it.
    m_debStr += head + QByteArray::number(s.size()) + ") " + hexList(s, s.size()) + CrLf;
    m_text->setPlainText(QString::fromLatin1(m_debStr));
    m_text->moveCursor(QTextCursor::End);
}

void DebugWin::PrintXR(const QByteArray &s)
{
    traffic("REC (", s);
}

void DebugWin::PrintXS(const QByteArray &s)
{
    traffic("TRN (", s);
}

void DebugWin::ClearD()
{
    m_text->clear();
    m_debStr.clear();
}

void DebugWin::BevelButton1_Action()
{
    // Only the traffic record is copied. Lines appended by the Print calls are not part of it.
    QGuiApplication::clipboard()->setText(QString::fromLatin1(m_debStr));
}

void DebugWin::BevelButton2_Action()
{
    ClearD();
}

void DebugWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the text area's height follows the window, 20 pixels less than it. A 300-pixel window
    // gives the 280 the text area starts with.
    m_text->resize(m_text->width(), height() - 20);
}
