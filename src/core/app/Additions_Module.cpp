/*
 * Keeps the quitting flag, the installed quit and the added save steps in the running session, so
 * each function reads or writes session().quitting.
 */
#include "core/app/Additions_Module.h"

#include "core/app/Session.h"
#include <QByteArray>

#include <algorithm>
#include <utility>

namespace Additions_Module {

bool &QUITED() { return session().quitting.QUITED; }

Quit *installQuit(Quit *quit) { return std::exchange(session().quitting.quit, quit); }

bool cancelClose()
{
    Quit *quit = session().quitting.quit;
    return quit != nullptr && quit->cancelClose();
}

void addSaveStep(SaveStep step)
{
    std::vector<SaveStep> &steps = session().quitting.addedSteps;
    // Names are compared exactly, so the first step added under a name is kept.
    const bool added = std::any_of(steps.begin(), steps.end(), [&](const SaveStep &s) { return s.name == step.name; });
    if (!added)
        steps.push_back(std::move(step));
}

const std::vector<SaveStep> &addedSaveSteps() { return session().quitting.addedSteps; }

QString checkFileName(const QString &text)
{
    // Only ASCII bytes are replaced, so multibyte UTF-8 sequences pass through intact.
    QByteArray bytes = text.toUtf8();
    for (char &c : bytes) {
        switch (c) {
        case '/': case '\\': case '|': case '.': case ',': case ':': case ';':
            c = ' ';
            break;
        default:
            break;
        }
    }
    return QString::fromUtf8(bytes).trimmed();
}

} // namespace Additions_Module
