/*
 * Runs the command-line tool in a process of its own and turns its exit code and output into
 * results for the caller. Both listModules() and import() start it through runCli() and do not
 * wait for it to end; the answer arrives later through the callback, which needs a running event
 * loop. Standard output carries the data, standard error the messages for people.
 */
#include "CliTranslationImporter.h"

#include "ProgramPath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// Runs the tool and hands its exit code, standard output and error to `done` once it
// ends (or fails to start: code -1).
void runCli(const QString& program, const QStringList& arguments,
            std::function<void(int, const QByteArray&, const QByteArray&)> done)
{
    // The process has no parent and frees itself after its answer, even if the importer is gone by
    // then, so whatever `done` captures must live that long. deleteLater is needed because the
    // object is still emitting its signal.
    auto* process = new QProcess;
    QObject::connect(process, &QProcess::finished, process, [process, done](int code, QProcess::ExitStatus status) {
        done(status == QProcess::NormalExit ? code : -1, process->readAllStandardOutput(), process->readAllStandardError());
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, done](QProcess::ProcessError error) {
        // A crash is also followed by finished, which reports it as -1; answering here too would
        // call `done` twice. A tool that failed to start never emits finished.
        if (error != QProcess::FailedToStart)
            return;
        done(-1, {}, process->errorString().toUtf8());
        process->deleteLater();
    });
    process->start(program, arguments);
}

// The tool's own messages, without its name in front.
QString messages(const QByteArray& stderrBytes)
{
    QString text = QString::fromUtf8(stderrBytes).trimmed();
    // Replaces every occurrence, since each line of the output may carry the name.
    text.replace(QStringLiteral("lampstride-cli: "), QString());
    return text;
}

}  // namespace

CliTranslationImporter::CliTranslationImporter(QString cliPath) : m_cliPath(std::move(cliPath))
{
    if (m_cliPath.isEmpty())
        m_cliPath = ProgramPath::folder() + QStringLiteral("/lampstride-cli");
}

void CliTranslationImporter::listModules(std::function<void(QList<Module>)> done)
{
    runCli(m_cliPath, {QStringLiteral("translations"), QStringLiteral("--json")},
           [done](int code, const QByteArray& out, const QByteArray& err) {
               QList<Module> modules;
               if (code != 0)
                   qWarning().noquote() << tr("Модулі SWORD не прочитано:") << messages(err);
               // Output that is not the expected JSON falls through as empty values, so `done` is
               // called with an empty list rather than not at all.
               const QJsonArray list = QJsonDocument::fromJson(out).object().value(QStringLiteral("modules")).toArray();
               for (const QJsonValue& entry : list) {
                   const QJsonObject module = entry.toObject();
                   modules.append({module.value(QStringLiteral("name")).toString(),
                                   module.value(QStringLiteral("description")).toString(),
                                   module.value(QStringLiteral("language")).toString()});
               }
               done(modules);
           });
}

void CliTranslationImporter::import(const QString& source, bool replace, std::function<void(Outcome)> done)
{
    QStringList arguments{QStringLiteral("import")};
    if (replace)
        arguments << QStringLiteral("--replace");
    // By the usual convention "--" ends the options, so a source whose name begins with a dash is
    // not read as one.
    arguments << QStringLiteral("--") << source;
    runCli(m_cliPath, arguments, [done](int code, const QByteArray& out, const QByteArray& err) {
               // The tool's answer when a translation of that name is installed.
               constexpr int wouldReplaceTranslation = 4;
               // Tested before the general failure, which would otherwise swallow it, 4 being
               // non-zero too. The final true sets this answer apart from other failures, and the
               // caller can repeat the import with `replace`.
               if (code == wouldReplaceTranslation) {
                   done({std::nullopt, messages(err), true});
                   return;
               }
               const QString path = QString::fromUtf8(out).trimmed();
               // An exit code of 0 without a path is a failure too, because the translation's name
               // is taken from that path: "/x/Abc.db" gives "Abc".
               if (code != 0 || path.isEmpty()) {
                   const QString why = messages(err);
                   done({std::nullopt, tr("Не вдалося імпортувати: %1").arg(why.isEmpty() ? tr("невідома помилка") : why)});
                   return;
               }
               // stderr: "«Name»: N віршів" and what was left out.
               done({QFileInfo(path).completeBaseName(), messages(err).replace(u'\n', QStringLiteral("; "))});
           });
}
