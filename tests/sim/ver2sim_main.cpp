// The simulated Ver2 as a program: opens its JACK ports and answers until it is stopped.
#include "Ver2Simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <atomic>

#include <csignal>
#include <cstdio>

namespace {

std::atomic<bool> g_stop{false};

void requestStop(int)
{
    g_stop = true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ver2sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated Ver2 on JACK MIDI ports (client \"ver2\")."));
    parser.addHelpOption();
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Answer no request."));
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("Answer after <ms> milliseconds."),
                                   QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption writeTime(QStringLiteral("write-time"),
                                       QStringLiteral("Drop a program dump that arrives sooner than <ms> after the last one stored."),
                                       QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption silentAfter(QStringLiteral("silent-after"),
                                         QStringLiteral("Fall silent after answering the request of <bank>,<program>."),
                                         QStringLiteral("bank,program"));
    parser.addOption(silent);
    parser.addOption(delay);
    parser.addOption(writeTime);
    parser.addOption(silentAfter);
    parser.process(app);

    Ver2Simulator sim;
    sim.setSilent(parser.isSet(silent));
    sim.setReplyDelay(std::chrono::milliseconds(qMax(0, parser.value(delay).toInt())));
    sim.setWriteTime(std::chrono::milliseconds(qMax(0, parser.value(writeTime).toInt())));
    if (parser.isSet(silentAfter)) {
        const QStringList slot = parser.value(silentAfter).split(QLatin1Char(','));
        if (slot.size() == 2)
            sim.setSilentAfter(slot.at(0).toInt(), slot.at(1).toInt());
    }
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "ver2sim: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("ver2sim: ports %s and %s\n", qPrintable(sim.outputPortName()), qPrintable(sim.inputPortName()));
    std::fflush(stdout);
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [] {
        if (g_stop)
            QCoreApplication::quit();
    });
    watch.start(100);
    const int rc = app.exec();
    sim.stop();
    return rc;
}
