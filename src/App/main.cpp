// Lampstride: a global shortcut opens a search panel over the program you write in;
// Return pastes the chosen verse there.
//
// lampstride-app: the program itself. Users start it through `lampstride` (launcher.cpp),
// which hands a request to the running program without loading any of this.
//
//   lampstride              starts the program (or shows the panel of the running one)
//   lampstride --toggle     shows or hides the panel of the running program (for the
//                           desktop's own shortcut settings and compositor key bindings)
//   lampstride --settings   opens the Settings window (of the running program, if any)

#include "Channel.h"
#include "LampstrideApp.h"
#include "QuickRenderer.h"
#include "Session.h"
#include "SingleInstance.h"
#include "X11/X11Connection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickStyle>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    const Session::Kind session = Session::current();
    const bool wayland = session == Session::Kind::Wayland;
    const QString display = qEnvironmentVariable(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
    // Without a display there is nothing to show and no shortcut to hold.
    if (display.isEmpty()) {
        std::fprintf(stderr, QT_TRANSLATE_NOOP("main", "Lampstride працює в сеансі %s, а змінна %s порожня: дисплея немає.\n"
                                                   "Вірші можна шукати й без нього: lampstride-cli search \"Ів 3:16\"\n"),
                     qPrintable(Session::name(session)), wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
        return 1;
    }
    // Qt follows the session (unless the user chose its platform).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", wayland ? "wayland" : "xcb");
    // (The token is for this start; the running program gets it through the channel.)
    const QString request = QString::fromStdString(Channel::request(argc, argv, std::getenv("XDG_ACTIVATION_TOKEN")));
    qunsetenv("XDG_ACTIVATION_TOKEN");

    // One program per user and display, reached through a folder only the user can reach.
    // (The launcher, `lampstride`, has tried the channel already; this start tries it
    // again for a program that came up in between, or when it was run directly.)
    const auto channelFolder = SingleInstance::channelFolder();
    if (!channelFolder) {
        std::fprintf(stderr, "Lampstride: %s\n", qPrintable(channelFolder.error().why));
        return 1;
    }
    SingleInstance instance(QFile::decodeName(
        Channel::socketPath(QFile::encodeName(channelFolder.value()).toStdString(), display.toStdString(), wayland).c_str()));
    if (instance.forwardToRunning(request)) {
        if (isatty(STDOUT_FILENO))
            std::printf(QT_TRANSLATE_NOOP("launcher", "Lampstride уже працює — %s.\n"), Channel::whatWasAsked(request.toStdString()));
        return 0;
    }
    if (!instance.errorString().isEmpty()) {
        std::fprintf(stderr, "Lampstride: %s\n", qPrintable(instance.errorString()));
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lampstride"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lampstride"));
    QApplication::setApplicationVersion(QStringLiteral(LAMPSTRIDE_VERSION));
    QApplication::setDesktopFileName(LampstrideApp::applicationId);
    QApplication::setQuitOnLastWindowClosed(false);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QuickRenderer::chooseDefault();

    if (!wayland) {
        if (!X11Connection::shared().isValid()) {
            std::fprintf(stderr, QT_TRANSLATE_NOOP("main", "Lampstride: не вдалося з'єднатися з X-сервером %s\n"),
                         qgetenv("DISPLAY").constData());
            return 1;
        }
        // The panel's "=" tells a tap from a long press by the key's single release.
        if (auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>())
            X11Connection::makeAutoRepeatDetectable(x11->connection());
    }

    // A program that holds the channel but does not answer is still running: a second
    // one beside it would fight it for the shortcut and the clipboard.
    const SingleInstance::Listening listening = instance.listen();
    if (listening == SingleInstance::Listening::HeldByAnotherProgram) {
        std::fprintf(stderr, QT_TRANSLATE_NOOP("main", "Lampstride уже працює, але не відповідає (%s). Закрийте його й запустіть знову.\n"),
                     qPrintable(instance.errorString()));
        return 1;
    }
    LampstrideApp lampstride;
    if (listening == SingleInstance::Listening::Failed)
        std::fprintf(stderr, QT_TRANSLATE_NOOP("main", "Lampstride: канал для другого запуску не відкрито (%s) — lampstride --toggle не діятиме\n"),
                     qPrintable(instance.errorString()));
    QObject::connect(&instance, &SingleInstance::requested, &lampstride, &LampstrideApp::handleRequest);
    lampstride.launch();
    if (request.startsWith(QLatin1String("settings")))
        lampstride.openSettings();
    return app.exec();
}
