// A small program for tests: a window titled "late reader" that, on Ctrl+V, waits the
// given time before it asks for the clipboard (as an editor on a busy machine does),
// then prints "pasted <text>" on one line (line feeds as \n).
//
//   late_reader --delay 2000

#include <QClipboard>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRasterWindow>
#include <QTimer>

#include <cstdio>

namespace {

class LateReader : public QRasterWindow {
public:
    explicit LateReader(int delayMs) : m_delayMs(delayMs) { setTitle(QStringLiteral("late reader")); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_V || !(event->modifiers() & Qt::ControlModifier))
            return;
        std::printf("ctrl+v\n");
        std::fflush(stdout);
        QTimer::singleShot(m_delayMs, this, [] {
            QString text = QGuiApplication::clipboard()->text();
            text.replace(u'\n', QLatin1String("\\n"));
            std::printf("pasted %s\n", text.toUtf8().constData());
            std::fflush(stdout);
        });
    }

private:
    int m_delayMs;
};

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"delay", "Milliseconds between Ctrl+V and the read.", "ms", "2000"});
    parser.process(app);
    LateReader window(parser.value("delay").toInt());
    window.resize(300, 200);
    window.show();
    return app.exec();
}
