#pragma once

#include "controls/SingleWindow.h"

#include <QByteArray>
#include <QVector>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QListWidget;
class QScrollBar;

// The developer's block compare "Zone deb ": each load lists one block of bytes, one row per
// byte, alternately in the left and the right list; from the second load on the two blocks are
// compared byte by byte and every differing index is named in the label and selected in both
// lists. Reached only through CompareMEM and CompareINT (the program object's developer tests).
class DebCompB : public QWidget, public SingleWindow<DebCompB, WhenMade::Shown>
{
    Q_OBJECT

public:
    void CompareMEM(const QByteArray &block);
    // Each value is stored as one byte, its low eight bits.
    void CompareINT(const QVector<qint64> &values);

    // The text of a row: the index with at least five digits, " =  ", the value.
    static QString rowText(qint64 index, quint8 value);

    QListWidget *ListB(int index) const { return m_lists.at(size_t(index)); }
    QScrollBar *ScrollBar1() const { return m_scroll; }
    QLabel *stat() const { return m_stat; }
    int trig() const { return m_trig; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend SingleWindow;
    DebCompB();
    void load(const QByteArray &bytes);
    void selectRow(int row);

    QLabel *m_stat = nullptr;
    std::array<QListWidget *, 2> m_lists{};
    QScrollBar *m_scroll = nullptr;
    int m_trig = 0;
    std::array<std::optional<QByteArray>, 2> m_d;
};
