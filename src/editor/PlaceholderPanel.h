#pragma once

#include <QString>
#include <QWidget>

// Holds the place of a part of the main window whose own class is not in the program yet: a
// plain panel with a quiet caption, so the window's layout can be seen and used meanwhile.
class PlaceholderPanel : public QWidget
{
    Q_OBJECT
public:
    PlaceholderPanel(const QString &name, const QString &caption, QWidget *parent);

    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};
