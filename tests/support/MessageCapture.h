#pragma once

#include <QStringList>

// Records every text shown through UserMessage while the object lives, instead of showing it.
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();

    const QStringList &texts() const { return m_texts; }
    void clear() { m_texts.clear(); }

private:
    QStringList m_texts;
};
