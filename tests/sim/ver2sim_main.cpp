// The simulated Ver2 as a program: opens its JACK ports and answers until it is stopped
// (SIGTERM or SIGINT close its clients the normal way; SIGUSR1 unregisters its ports while the
// clients stay, and the next one registers them again).
#include "Ver2Simulator.h"

#include "core/app/Session.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <atomic>

#include <csignal>
#include <cstdio>

namespace {

// Set only by the SIGINT/SIGTERM handler and polled by the 20 ms timer, so the handler does
// nothing but a store and the Qt loop quits on the next tick.
std::atomic<bool> g_stop{false};
// Counts SIGUSR1 signals. The timer compares it with the toggles it has already carried out, so
// several signals arriving between two ticks are each acted on, in order.
std::atomic<int> g_portToggles{0};

void requestStop(int)
{
    g_stop = true;
}

void requestPortToggle(int)
{
    ++g_portToggles;
}

// Prints the line a test reads to learn the port names.
void tellPorts(const Ver2Simulator &sim)
{
    std::printf("ver2sim: ports %s and %s\n", qPrintable(sim.outputPortName()), qPrintable(sim.inputPortName()));
    std::fflush(stdout);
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
    const QCommandLineOption ignoreRequests(
        QStringLiteral("ignore-requests"),
        QStringLiteral("From the first request of <command> (hex: 05, 06 or 0e) on, leave <count> requests unanswered."),
        QStringLiteral("command:count"));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("The JACK client's name (default ver2)."),
                                  QStringLiteral("client"));
    const QCommandLineOption outPort(QStringLiteral("out-port"), QStringLiteral("The output port's name (default \"<client> out\")."),
                                     QStringLiteral("port"));
    const QCommandLineOption inPort(QStringLiteral("in-port"), QStringLiteral("The input port's name (default \"<client> in\")."),
                                    QStringLiteral("port"));
    const QCommandLineOption inClient(QStringLiteral("in-client"),
                                      QStringLiteral("Put the input port on a second client of this name."),
                                      QStringLiteral("client"));
    const QCommandLineOption report(QStringLiteral("report"),
                                    QStringLiteral("Write each message received as a line \"received <hex>\"."));
    const QCommandLineOption activateAfter(QStringLiteral("activate-after"),
                                           QStringLiteral("Activate the client <ms> milliseconds after registering its ports."),
                                           QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption closeAfter(QStringLiteral("close-after"),
                                        QStringLiteral("Close the client <ms> milliseconds after deactivating it."),
                                        QStringLiteral("ms"), QStringLiteral("0"));
    parser.addOption(activateAfter);
    parser.addOption(closeAfter);
    parser.addOption(name);
    parser.addOption(outPort);
    parser.addOption(inPort);
    parser.addOption(inClient);
    parser.addOption(report);
    parser.addOption(silent);
    parser.addOption(delay);
    parser.addOption(writeTime);
    parser.addOption(silentAfter);
    parser.addOption(ignoreRequests);
    // process prints help or an unknown-option error and exits the program itself.
    parser.process(app);

    // The program table the simulator reads its NRPN map from lives in a session.
    SessionScope run;
    Ver2Simulator sim;
    // The name is replaced only when given. The port and input-client names are passed on even
    // when unset, as empty strings.
    if (parser.isSet(name))
        sim.setClientName(parser.value(name));
    sim.setPortNames(parser.value(outPort), parser.value(inPort));
    sim.setInputClientName(parser.value(inClient));
    // toInt gives 0 for text that is not a number, and qMax turns negatives into 0:
    // "--activate-after -50" and "--activate-after x" both mean 0 ms.
    sim.setActivationDelay(std::chrono::milliseconds(qMax(0, parser.value(activateAfter).toInt())));
    sim.setCloseDelay(std::chrono::milliseconds(qMax(0, parser.value(closeAfter).toInt())));
    sim.setSilent(parser.isSet(silent));
    sim.setReplyDelay(std::chrono::milliseconds(qMax(0, parser.value(delay).toInt())));
    sim.setWriteTime(std::chrono::milliseconds(qMax(0, parser.value(writeTime).toInt())));
    // A value that does not split into two parts, such as "3", is ignored without an error. "3,17"
    // means bank 3, program 17, and a part that is not a number becomes 0.
    if (parser.isSet(silentAfter)) {
        const QStringList slot = parser.value(silentAfter).split(QLatin1Char(','));
        if (slot.size() == 2)
            sim.setSilentAfter(slot.at(0).toInt(), slot.at(1).toInt());
    }
    if (parser.isSet(ignoreRequests)) {
        const QStringList rule = parser.value(ignoreRequests).split(QLatin1Char(':'));
        bool commandOk = false;
        bool countOk = false;
        // The command is read as hex: "0e:2" gives command 14 and count 2. A missing count leaves
        // an empty string, so countOk stays false.
        const int command = rule.value(0).toInt(&commandOk, 16);
        const int count = rule.value(1).toInt(&countOk);
        // The size test also rejects extra parts, such as "06:1:2", which parse fine otherwise.
        if (rule.size() != 2 || !commandOk || !countOk) {
            std::fprintf(stderr, "ver2sim: --ignore-requests takes <command>:<count>, such as 06:1\n");
            return 1;
        }
        sim.leaveUnanswered(command, count);
    }
    QString error;
    // A failed start exits with 1 before any handler is installed, so a signal then still takes
    // its default action.
    if (!sim.start(&error)) {
        std::fprintf(stderr, "ver2sim: %s\n", qPrintable(error));
        return 1;
    }
    // The handlers are in place before the ports are told: a test may signal at once.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    std::signal(SIGUSR1, requestPortToggle);
    tellPorts(sim);
    const bool reporting = parser.isSet(report);
    int toggled = 0;
    QTimer watch;
    // Runs in the Qt thread on each tick. It reports the messages received first, so those taken
    // before a stop request are still printed, then it quits or carries out the pending port
    // toggles.
    QObject::connect(&watch, &QTimer::timeout, &app, [&] {
        if (reporting) {
            for (const QByteArray &message : sim.takeReceived())
                std::printf("received %s\n", message.toHex().constData());
            std::fflush(stdout);
        }
        if (g_stop) {
            QCoreApplication::quit();
            return;
        }
        // toggled counts the toggles carried out, and an odd count means register. The first
        // SIGUSR1 unregisters and the second registers: three signals in one tick unregister,
        // register, unregister. A failed toggle still advances toggled, so the parity stays tied
        // to the signal count.
        for (const int asked = g_portToggles; toggled < asked; ++toggled) {
            const bool registering = toggled % 2 == 1;
            if (!sim.setPortsRegistered(registering)) {
                std::fprintf(stderr, "ver2sim: could not register the ports again\n");
                continue;
            }
            if (registering) {
                tellPorts(sim);
            } else {
                std::printf("ver2sim: ports gone\n");
                std::fflush(stdout);
            }
        }
    });
    watch.start(20);
    const int rc = app.exec();
    // Runs after the loop has ended, so "closed" is printed only once stop has returned.
    sim.stop();
    std::printf("ver2sim: closed\n");
    std::fflush(stdout);
    return rc;
}
