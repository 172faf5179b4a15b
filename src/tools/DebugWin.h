#pragma once

#include "controls/SingleWindow.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The developer's log "Debug": a text area that code appends lines to (texts, numbers, byte
// strings in hexadecimal) and a traffic record of received ("REC (") and transmitted ("TRN (")
// messages, which replaces the text area's content whenever it grows. "Copy" puts the traffic
// record on the clipboard, "Clear" empties both. Every logging call makes the window first when
// there is none. Reached only through the main window's command "Debug_Window".
class DebugWin : public QWidget, public SingleWindow<DebugWin, WhenMade::Shown>
{
    Q_OBJECT

public:
    // The main window's command: the window in front.
    static void showWindow();
    ~DebugWin() override;

    // The title becomes s; s and a line end are appended.
    void Print(const QString &s);
    // s and a line end are appended.
    void PrintS(const QString &s);
    // The title becomes n; n and a line end are appended.
    void PrintI(qint64 n);
    // A blank and n are appended, no line end.
    void PrintIL(qint64 n);
    // The three values in hex, blank separated, and a line end.
    void PrintC(qint64 a, qint64 b, qint64 c);
    // "(" length ") " and the bytes in hex, each followed by a blank, then CR LF.
    void PrintX(const QByteArray &s);
    // As PrintX with only the first count bytes (never more than there are) listed.
    void PrintXL(const QByteArray &s, qint64 count);
    // A "REC (" or "TRN (" line appended to the traffic record, which the text area then shows.
    void PrintXR(const QByteArray &s);
    void PrintXS(const QByteArray &s);
    // Empties the text area and the traffic record.
    void ClearD();

    // Copy and Clear.
    void BevelButton1_Action();
    void BevelButton2_Action();

    const QByteArray &DebStr() const { return m_debStr; }
    QPlainTextEdit *Text1() const { return m_text; }
    QPushButton *CopyButton() const { return m_copy; }
    QPushButton *ClearButton() const { return m_clear; }

    // The hex list of a byte string: each byte's value in upper-case hex without leading
    // zeros, followed by a blank.
    static QByteArray hexList(const QByteArray &s, qsizetype count);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend SingleWindow;
    DebugWin();
    void append(const QString &piece);
    void traffic(const char *head, const QByteArray &s);

    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_clear = nullptr;
    QByteArray m_debStr;
};
