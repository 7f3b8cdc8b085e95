// The whole screen of a KWin session, through KWin's own screenshot interface
// (org.kde.KWin.ScreenShot2; KWin answers any client when it runs with
// KWIN_SCREENSHOT_NO_PERMISSION_CHECKS), saved as a PNG.
//
//   kde_screenshot FILE

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kde_screenshot FILE\n");
        return 2;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return 1;
    QDBusMessage reply;
    {
        // The message holds a copy of the pipe's writing end: it must be gone before the
        // reading below, which ends when KWin closes its own copy.
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/org/kde/KWin/ScreenShot2"),
                                                           QStringLiteral("org.kde.KWin.ScreenShot2"), QStringLiteral("CaptureActiveScreen"));
        call << QVariantMap() << QVariant::fromValue(QDBusUnixFileDescriptor(fds[1]));
        reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
    }
    close(fds[1]);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        std::fprintf(stderr, "kde_screenshot: %s\n", qPrintable(reply.errorMessage()));
        return 1;
    }
    const QVariantMap results = qdbus_cast<QVariantMap>(reply.arguments().first());
    QByteArray bytes;
    char buffer[65536];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    close(fds[0]);
    const int width = results.value(QStringLiteral("width")).toInt();
    const int height = results.value(QStringLiteral("height")).toInt();
    const int stride = results.value(QStringLiteral("stride")).toInt();
    const auto format = QImage::Format(results.value(QStringLiteral("format")).toInt());
    if (width <= 0 || height <= 0 || bytes.size() < qsizetype(stride) * height) {
        std::fprintf(stderr, "kde_screenshot: %d×%d, %lld bytes\n", width, height, static_cast<long long>(bytes.size()));
        return 1;
    }
    const QImage image(reinterpret_cast<const uchar*>(bytes.constData()), width, height, stride, format);
    return image.copy().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
