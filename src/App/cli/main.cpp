// lampstride-cli: the query engine in a terminal. Prints what a query means, the
// verses it finds and where its words stand in a text.

#include "BibleDatabase.h"
#include "BibleReferenceReader.h"
#include "BibleSearchService.h"
#include "CliOutput.h"
#include "InsertionPreferences.h"
#include "MemorySettingsStore.h"
#include "Qt/IniSettingsStore.h"
#include "SearchHighlighter.h"
#include "InsertionFormatter.h"
#include "SwordImport.h"
#include "TranslationImport.h"
#include "BibleDbWriter.h"
#include "JsonWriter.h"
#include "TranslationLibrary.h"
#include "TextNormalization.h"
#include "TranslationService.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace {

// The context of the command line's texts in the catalogue.
struct Cli {
    Q_DECLARE_TR_FUNCTIONS(Cli)
};

// The exit codes, one per kind of failure (README lists them): 0 is success.
// The verse database (or the translation asked for) is not there.
constexpr int exitDatabase = 1;
constexpr int exitUsage = 2;
constexpr int exitNothingToInsert = 3;
// An import that would replace an installed translation without --replace (the
// program asks the user, then imports again with it).
constexpr int exitWouldReplaceTranslation = 4;
// An import refused its output: the source, the shipped translation, not a plain
// file, or a file that is no translation without --force.
constexpr int exitOutputRefused = 5;
// The verse database is there but damaged, or lacks its tables.
constexpr int exitDatabaseDamaged = 6;
// A row of the verse database could not be read.
constexpr int exitDatabaseRow = 7;
// An import's source is neither a file nor an installed SWORD module.
constexpr int exitSourceNotFound = 8;
// An import's source is no translation it can read: not a plain file, too large,
// unreadable, of no known format, or wrong inside (the place is named).
constexpr int exitSourceRefused = 9;
// The imported translation could not be written.
constexpr int exitWriteFailed = 10;

// What a failed database read says and exits with, by its kind: one table, so the
// exit code never hangs on a message's wording.
struct DatabaseFailureReport {
    DatabaseError::Kind kind;
    const char* what;
    int exitCode;
};
const DatabaseFailureReport databaseFailureReports[] = {
    {DatabaseError::Kind::ResourceNotFound, QT_TRANSLATE_NOOP("Cli", "бази віршів немає"), exitDatabase},
    {DatabaseError::Kind::Sqlite, QT_TRANSLATE_NOOP("Cli", "файл бази даних пошкоджений або не має потрібних таблиць"), exitDatabaseDamaged},
    {DatabaseError::Kind::Decoding, QT_TRANSLATE_NOOP("Cli", "рядок бази даних не прочитався"), exitDatabaseRow},
};
static_assert(std::size(databaseFailureReports) == 3, "a report for each kind of DatabaseError");

const char usageText[] = QT_TRANSLATE_NOOP("Cli",
    "Використання:\n"
    "  lampstride-cli parse ЗАПИТ [--json]\n"
    "  lampstride-cli [--db ШЛЯХ|--translation ID] search ЗАПИТ [--json]\n"
    "  lampstride-cli highlight ЗАПИТ ТЕКСТ [--other-forms] [--json]\n"
    "  lampstride-cli [--db ШЛЯХ|--translation ID] text ЗАПИТ [--numbers|--no-numbers] [--style multiline|singleLine]\n"
    "                 [--reference after|before] [--format ВИД] [--template ШАБЛОН]\n"
    "  lampstride-cli import ФАЙЛ|МОДУЛЬ [--name НАЗВА] [--output ФАЙЛ] [--replace] [--force]\n"
    "  lampstride-cli translations [--json]\n"
    "\n"
    "  parse      що означає запит (посилання, книга, пошук слів…)\n"
    "  search     вірші, які знаходить запит\n"
    "  highlight  де слова запиту стоять у тексті (позиції в кодових одиницях UTF-16)\n"
    "  text       текст, який вставив би Return на першому результаті, за налаштуваннями\n"
    "             програми або параметрами; ВИД: textWithReference, referenceWithText,\n"
    "             referenceOnSeparateLine, textOnly, custom. Код виходу 3: немає що вставити\n"
    "  import     переклад із файла OSIS, USFM, Zefania чи TSV або з модуля SWORD у базу віршів;\n"
    "             без --output — у $XDG_DATA_HOME/lampstride/translations/, шлях друкується;\n"
    "             встановлений переклад замінює лише з --replace, інший файл — лише з --force,\n"
    "             джерело й переклад, що постачається з програмою, — ніколи (коди виходу 4 і 5)\n"
    "  translations  встановлені переклади (ID, назва, скорочення) і модулі SWORD, які можна імпортувати\n"
    "  --translation  переклад за ID (типово той, що вибрано в програмі)\n"
    "  --db       файл бази віршів замість перекладу\n");

void print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fputc('\n', stream);
}

int usage(const QString& problem)
{
    if (!problem.isEmpty())
        print(stderr, QStringLiteral("lampstride-cli: ") + problem);
    std::fputs(Cli::tr(usageText).toUtf8().constData(), stderr);
    return exitUsage;
}

struct Arguments {
    std::optional<QString> dbPath;
    QString command;
    QStringList positional;
    bool json = false;
    bool otherForms = false;
    // Insertion settings for `text`, each overriding the stored one.
    std::optional<bool> numbers;
    std::optional<NumberedStyle> style;
    std::optional<ReferencePosition> reference;
    std::optional<FormatKind> format;
    std::optional<QString> templateText;
    std::optional<QString> translation;
    // For `import`.
    std::optional<QString> name;
    std::optional<QString> output;
    bool replace = false;  // an installed translation of the same name
    bool force = false;    // a file that is not a translation this program wrote

    bool hasInsertionOptions() const { return numbers || style || reference || format || templateText; }
};

// An argument as text; nothing when its bytes are not UTF-8 (a file named in CP1251 or
// Latin-1), which no QString could hold and give back: read lossily it would name
// another file, or none, and be taken for a module's name.
std::optional<QString> utf8Argument(const char* bytes, QString& problem)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(QByteArrayView(bytes));
    if (!utf8.hasError())
        return text;
    problem = Cli::tr("«%1» записано не в UTF-8 (назва файла в CP1251 чи Latin-1?) — перейменуйте файл")
                  .arg(QString::fromUtf8(bytes));
    return std::nullopt;
}

// Options may stand anywhere; "--" ends them.
std::optional<Arguments> readArguments(int argc, char** argv, QString& problem)
{
    Arguments args;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::optional<QString> text = utf8Argument(argv[i], problem);
        if (!text)
            return std::nullopt;
        const QString& arg = *text;
        if (!optionsEnded && arg.startsWith(QLatin1String("--"))) {
            if (arg == QLatin1String("--")) {
                optionsEnded = true;
            } else if (arg == QLatin1String("--json")) {
                args.json = true;
            } else if (arg == QLatin1String("--other-forms")) {
                args.otherForms = true;
            } else if (arg == QLatin1String("--replace")) {
                args.replace = true;
            } else if (arg == QLatin1String("--force")) {
                args.force = true;
            } else if (arg == QLatin1String("--numbers") || arg == QLatin1String("--no-numbers")) {
                args.numbers = arg == QLatin1String("--numbers");
            } else if (arg == QLatin1String("--db") || arg == QLatin1String("--style") || arg == QLatin1String("--reference")
                       || arg == QLatin1String("--format") || arg == QLatin1String("--template")
                       || arg == QLatin1String("--name") || arg == QLatin1String("--output")
                       || arg == QLatin1String("--translation")) {
                if (++i >= argc) {
                    problem = Cli::tr("після %1 потрібне значення").arg(arg);
                    return std::nullopt;
                }
                const std::optional<QString> valueText = utf8Argument(argv[i], problem);
                if (!valueText)
                    return std::nullopt;
                const QString& value = *valueText;
                bool known = true;
                if (arg == QLatin1String("--db"))
                    args.dbPath = value;
                else if (arg == QLatin1String("--translation"))
                    args.translation = value;
                else if (arg == QLatin1String("--name"))
                    args.name = value;
                else if (arg == QLatin1String("--output"))
                    args.output = value;
                else if (arg == QLatin1String("--template"))
                    args.templateText = value;
                else if (arg == QLatin1String("--style"))
                    known = (args.style = InsertionChoices::numberedStyle(value)).has_value();
                else if (arg == QLatin1String("--reference"))
                    known = (args.reference = InsertionChoices::referencePosition(value)).has_value();
                else
                    known = (args.format = InsertionChoices::formatKind(value)).has_value();
                if (!known) {
                    problem = Cli::tr("невідоме значення %1 для %2").arg(value, arg);
                    return std::nullopt;
                }
            } else {
                problem = Cli::tr("невідомий параметр %1").arg(arg);
                return std::nullopt;
            }
        } else if (args.command.isEmpty()) {
            args.command = arg;
        } else {
            args.positional.append(arg);
        }
    }
    return args;
}

int runParse(const Arguments& args)
{
    const ParsedQuery parsed = BibleReferenceReader::parse(args.positional[0]);
    print(stdout, args.json ? CliOutput::parsedQueryJson(parsed) : CliOutput::parsedQueryText(parsed));
    return 0;
}

int runHighlight(const Arguments& args)
{
    const QString& text = args.positional[1];
    const auto ranges = SearchHighlighter::ranges(args.positional[0], text, args.otherForms);
    const QString out = args.json ? CliOutput::rangesJson(ranges) : CliOutput::rangesText(ranges, text);
    if (!out.isEmpty())
        print(stdout, out);
    return 0;
}

const DatabaseFailureReport& reportOf(DatabaseError::Kind kind)
{
    return *std::find_if(std::begin(databaseFailureReports), std::end(databaseFailureReports),
                         [&](const DatabaseFailureReport& r) { return r.kind == kind; });
}

// Says what failed beneath "Помилка бази даних", in its own words, and gives the exit code.
int reportDatabaseFailure(const DatabaseError& cause)
{
    const DatabaseFailureReport& report = reportOf(cause.kind);
    print(stderr, QStringLiteral("lampstride-cli: %1: %2").arg(Cli::tr(report.what), cause.message));
    return report.exitCode;
}

int runSearch(const Arguments& args, BibleDatabase& database)
{
    const BibleSearchService service(&database);
    const ParsedQuery query = BibleReferenceReader::parse(args.positional[0]);
    const SearchOutcome outcome = service.search(query);
    if (!args.json) {
        const QString out = CliOutput::outcomeText(outcome);
        if (!out.isEmpty())
            print(stdout, out);
    } else {
        print(stdout, CliOutput::outcomeJson(outcome, service.wordMatchCount(query)));
    }
    if (const auto* message = outcome.as<SearchOutcome::Message>(); message && message->cause)
        return reportDatabaseFailure(*message->cause);
    return 0;
}

// The stored insertion settings, with the given options put over them. Everything
// is assigned to a scratch store: the user's settings file is only read.
void applyInsertionSettings(const Arguments& args, InsertionPreferences& preferences)
{
    const InsertionPreferences stored(IniSettingsStore::standard());
    preferences.setIncludeVerseNumbers(args.numbers.value_or(stored.includeVerseNumbers()));
    preferences.setNumberedStyle(args.style.value_or(stored.numberedStyle()));
    preferences.setNumberedReferencePosition(args.reference.value_or(stored.numberedReferencePosition()));
    preferences.setFormatKind(args.format.value_or(stored.formatKind()));
    preferences.setCustomTemplate(args.templateText.value_or(stored.customTemplate()));
}

int runText(const Arguments& args, BibleDatabase& database)
{
    MemorySettingsStore scratch;
    InsertionPreferences preferences(scratch);
    applyInsertionSettings(args, preferences);
    const BibleSearchService service(&database);

    // What Return inserts on a fresh panel holding the query.
    const SearchOutcome outcome = service.search(args.positional[0]);
    const SearchResultItems selected = outcome.selectedAtFirst();
    if (selected.isEmpty()) {
        // The panel's own message when it shows one; else why Return gives nothing.
        const auto* message = outcome.as<SearchOutcome::Message>();
        const QString why = message                                 ? message->text
            : outcome.is<SearchOutcome::Idle>()                     ? Cli::tr("запит нічого не знаходить")
                                                                    : Cli::tr("перший результат — не вірш");
        print(stderr, Cli::tr("lampstride-cli: немає що вставити: %1").arg(why));
        if (message && message->cause)
            return reportDatabaseFailure(*message->cause);
        return exitNothingToInsert;
    }
    // Exactly the text; a terminal also gets a line feed after it.
    const QByteArray bytes = InsertionFormatter::formatJoined(selected, preferences, database.shortName()).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    if (isatty(fileno(stdout)))
        std::fputc('\n', stdout);
    return 0;
}

// Why an import must not write to `output` (nothing when it may). Never over its own
// source or the translation that ships with the program; an installed translation
// only when asked to replace it; any other existing file only when forced; never over
// what is not a plain file.
struct OutputRefusal {
    QString why;
    int exitCode = exitOutputRefused;
};

std::optional<OutputRefusal> outputRefusal(const QString& output, const QString& source, const Arguments& args)
{
    const QFileInfo target(output);
    if (!target.exists())
        return std::nullopt;
    const QString canonical = target.canonicalFilePath();
    if (QFileInfo::exists(source) && canonical == QFileInfo(source).canonicalFilePath())
        return OutputRefusal{Cli::tr("%1 — це сам файл, з якого імпортуємо").arg(output)};
    const QString shipped = BibleDatabase::resourcePath();
    if (!shipped.isEmpty() && QFileInfo::exists(shipped) && canonical == QFileInfo(shipped).canonicalFilePath())
        return OutputRefusal{Cli::tr("%1 — переклад, що постачається з програмою; його не замінюємо").arg(output)};
    if (!target.isFile())
        return OutputRefusal{Cli::tr("%1 — не звичайний файл").arg(output)};
    const bool installed = QFileInfo(target.absolutePath()).canonicalFilePath()
        == QFileInfo(TranslationLibrary::standardUserFolder()).canonicalFilePath();
    // Outside the translations folder any existing file, a translation too, is the
    // user's to keep unless forced.
    if (!installed) {
        if (args.force)
            return std::nullopt;
        return OutputRefusal{Cli::tr("%1 уже існує — щоб записати поверх нього, додайте --force").arg(output)};
    }
    const Result<std::unique_ptr<BibleDatabase>> existing = BibleDatabase::open(output);
    if (!existing) {
        if (args.force)
            return std::nullopt;
        return OutputRefusal{
            Cli::tr("%1 уже існує і це не переклад Lampstride — щоб записати поверх нього, додайте --force").arg(output)};
    }
    if (installed && !args.replace)
        return OutputRefusal{Cli::tr("переклад «%1» уже встановлено (%2) — щоб замінити його, додайте --replace")
                                 .arg(existing.value()->translation(), output),
                             exitWouldReplaceTranslation};
    return std::nullopt;
}

// Partial files an import killed half-way left in `folder` (they can be hundreds of
// megabytes): only files of this program's own (BibleDbWriter::isOwnPartial), never a
// file of the user's that happens to end in ".partial". One not written for ten minutes
// is no import's any more: another import running now writes to its own all the time.
void removeStalePartials(const QString& folder)
{
    const QDateTime stale = QDateTime::currentDateTime().addSecs(-10 * 60);
    for (const QFileInfo& partial : QDir(folder).entryInfoList({QStringLiteral("*.lampstride-partial")}, QDir::Files))
        if (partial.lastModified() < stale && BibleDbWriter::isOwnPartial(partial.filePath())
            && QFile::remove(partial.filePath()))
            print(stderr, Cli::tr("Видалено залишок перерваного імпорту: %1").arg(partial.filePath()));
}

// A translation from a file into a database of its own, written beside the target
// and renamed over it at the end: all or nothing.
int runImport(const Arguments& args)
{
    const QString source = args.positional[0];
    TranslationImport::Imported imported;
    QString id;  // the file's name in the translations folder
    // A source read, or refused with why.
    const auto take = [&](ImportResult<TranslationImport::Imported> read) {
        if (!read) {
            print(stderr, QStringLiteral("lampstride-cli: ") + read.error().message);
            return false;
        }
        imported = std::move(read).value();
        return true;
    };
    QFile file(source);
    if (!QFileInfo::exists(source)) {
        // Not a file: an installed SWORD module of that name (or abbreviation, in any
        // case), installed under the module's own name.
        const ImportResult<QString> module = SwordImport::resolve(source);
        if (!module) {
            print(stderr, QStringLiteral("lampstride-cli: ") + module.error().message);
            return exitSourceNotFound;
        }
        if (!take(SwordImport::read(module.value())))
            return exitSourceRefused;
        id = module.value();
    } else if (!QFileInfo(source).isFile()) {
        // A FIFO or a device (/dev/zero) would be read for ever.
        print(stderr, Cli::tr("lampstride-cli: %1 — не звичайний файл").arg(source));
        return exitSourceRefused;
    } else if (file.size() > TranslationImport::maxSourceBytes) {
        print(stderr, Cli::tr("lampstride-cli: %1 завеликий для перекладу (%2 МБ; найбільше — %3 МБ)")
                          .arg(source)
                          .arg(file.size() / (1024 * 1024))
                          .arg(TranslationImport::maxSourceBytes / (1024 * 1024)));
        return exitSourceRefused;
    } else if (!file.open(QIODevice::ReadOnly)) {
        print(stderr, Cli::tr("lampstride-cli: не вдалося прочитати %1: %2").arg(source, file.errorString()));
        return exitSourceRefused;
    } else {
        // Never more than the limit, even from a file that grows while it is read.
        const QByteArray contents = file.read(TranslationImport::maxSourceBytes + 1);
        if (contents.size() > TranslationImport::maxSourceBytes) {
            print(stderr, Cli::tr("lampstride-cli: %1 завеликий для перекладу").arg(source));
            return exitSourceRefused;
        }
        const std::optional<TranslationImport::Format> format = TranslationImport::detect(contents);
        if (!format) {
            print(stderr, Cli::tr("lampstride-cli: %1 — не OSIS, не USFM, не Zefania і не TSV").arg(source));
            return exitSourceRefused;
        }
        if (!take(TranslationImport::read(*format, contents, source)))
            return exitSourceRefused;
        id = imported.shortName.isEmpty() ? QFileInfo(source).completeBaseName() : imported.shortName;
    }
    // The id names a file: no folder separators, no leading dot.
    id.replace(u'/', u'_');
    if (id.startsWith(u'.') || id == TranslationLibrary::shippedId)
        id.prepend(u'_');
    const QString name = TextNormalization::oneLineName(
        args.name.value_or(imported.translation.isEmpty() ? id : imported.translation), BibleDatabase::maxNameCharacters);
    const QString shortName =
        TextNormalization::oneLineName(imported.shortName.isEmpty() ? id : imported.shortName, BibleDatabase::maxShortNameCharacters);
    QString output = args.output.value_or(QString());
    if (output.isEmpty()) {
        const QString folder = TranslationLibrary::standardUserFolder();
        QDir().mkpath(folder);
        output = folder + u'/' + id + QStringLiteral(".db");
    }
    if (const std::optional<OutputRefusal> refusal = outputRefusal(output, source, args)) {
        print(stderr, QStringLiteral("lampstride-cli: ") + refusal->why);
        return refusal->exitCode;
    }
    removeStalePartials(QFileInfo(output).absolutePath());
    if (const std::optional<QString> problem = BibleDbWriter::writeWhole(output, imported.rows, name, shortName)) {
        print(stderr, QStringLiteral("lampstride-cli: ") + *problem);
        return exitWriteFailed;
    }
    // What was left out, then the path.
    print(stderr, Cli::tr("«%1»: %2 віршів").arg(name).arg(imported.rows.size()));
    if (!imported.report.skippedBooks.isEmpty()) {
        QStringList names;
        for (const QString& book : std::as_const(imported.report.skippedBooks))
            names << TranslationImport::skippedBookName(book);
        print(stderr, Cli::tr("Книги поза 66 пропущено: %1").arg(names.join(QStringLiteral(", "))));
    }
    if (imported.report.emptyVerses > 0)
        print(stderr, Cli::tr("Порожніх віршів пропущено: %1").arg(imported.report.emptyVerses));
    print(stdout, output);
    return 0;
}

// The translations installed (the one chosen in the program marked), and the SWORD
// modules that could be imported.
int runTranslations(const Arguments& args)
{
    QStringList unreadable;
    const TranslationLibrary library = TranslationLibrary::standard();
    const QList<InstalledTranslation> installed = library.installed(&unreadable);
    // The one the program reads: the chosen one, or what stands in for it.
    const QString inUseId =
        library.open(IniSettingsStore::standard().stringValue(TranslationService::settingsKey).value_or(QString())).id;
    const QList<SwordImport::Module> modules = SwordImport::bibleModules();
    if (args.json) {
        JsonWriter json;
        json.beginObject().key(QStringLiteral("installed")).beginArray();
        for (const InstalledTranslation& t : installed) {
            json.beginObject()
                .member(QStringLiteral("id"), t.id)
                .member(QStringLiteral("name"), t.name)
                .member(QStringLiteral("shortName"), t.shortName)
                .member(QStringLiteral("path"), t.path)
                .member(QStringLiteral("shipped"), t.shipped)
                .endObject();
        }
        json.endArray().key(QStringLiteral("unreadable")).strings(unreadable);
        json.key(QStringLiteral("modules")).beginArray();
        for (const SwordImport::Module& m : modules) {
            json.beginObject()
                .member(QStringLiteral("name"), m.name)
                .member(QStringLiteral("description"), m.description)
                .member(QStringLiteral("language"), m.language)
                .endObject();
        }
        json.endArray().endObject();
        print(stdout, json.text());
        return 0;
    }
    print(stdout, Cli::tr("Встановлені переклади (%1):").arg(TranslationLibrary::standardUserFolder()));
    for (const InstalledTranslation& t : installed) {
        print(stdout, QStringLiteral("%1 %2\t%3 (%4)\t%5")
                          .arg(t.id == inUseId ? QStringLiteral("*") : QStringLiteral(" "), t.id, t.name, t.shortName, t.path));
    }
    for (const QString& path : unreadable)
        print(stdout, Cli::tr("  (не відкривається) %1").arg(path));
    print(stdout, Cli::tr("Модулі SWORD:"));
    for (const SwordImport::Module& module : modules)
        print(stdout, QStringLiteral("  %1\t%2 (%3)").arg(module.name, module.description, module.language));
    return 0;
}

// The database a search reads: --db, else --translation, else the program's choice.
Result<std::unique_ptr<BibleDatabase>> openDatabase(const Arguments& args)
{
    if (args.dbPath)
        return BibleDatabase::open(args.dbPath);
    const TranslationLibrary library = TranslationLibrary::standard();
    if (args.translation) {
        TranslationLibrary::Opened opened = library.open(*args.translation);
        if (!opened.refusal.isEmpty() || !opened.database)
            return DatabaseError{DatabaseError::Kind::ResourceNotFound,
                                 opened.refusal.isEmpty() ? opened.problem : opened.refusal};
        return std::move(opened.database);
    }
    TranslationLibrary::Opened opened =
        library.open(IniSettingsStore::standard().stringValue(TranslationService::settingsKey).value_or(QString()));
    if (!opened.database)
        return DatabaseError{DatabaseError::Kind::ResourceNotFound, opened.problem};
    if (!opened.problem.isEmpty())
        print(stderr, QStringLiteral("lampstride-cli: ") + opened.problem);
    return std::move(opened.database);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // for the program's own folder, where bible.db lies

    QString problem;
    const std::optional<Arguments> args = readArguments(argc, argv, problem);
    if (!args)
        return usage(problem);
    struct Command {
        const char* name;
        qsizetype arguments;
        bool needsDatabase;
    };
    const Command commands[] = {{"parse", 1, false}, {"search", 1, true}, {"highlight", 2, false}, {"text", 1, true},
                                {"import", 1, false}, {"translations", 0, false}};
    const Command* command = nullptr;
    for (const Command& c : commands)
        if (args->command == QLatin1String(c.name))
            command = &c;
    if (args->command.isEmpty() || args->command == QLatin1String("help"))
        return usage({});
    if (!command)
        return usage(Cli::tr("невідома команда %1").arg(args->command));
    if (args->positional.size() != command->arguments)
        return usage(Cli::tr("команда %1 очікує аргументів: %2")
                         .arg(args->command)
                         .arg(command->arguments));
    if (args->otherForms && args->command != QLatin1String("highlight"))
        return usage(Cli::tr("--other-forms має сенс лише для highlight"));
    if (args->hasInsertionOptions() && args->command != QLatin1String("text"))
        return usage(Cli::tr("параметри вставлення мають сенс лише для text"));
    if (args->translation && !command->needsDatabase)
        return usage(Cli::tr("--translation має сенс лише для search і text"));
    if (args->dbPath && args->translation)
        return usage(Cli::tr("--db і --translation не разом"));
    if (args->json && args->command == QLatin1String("text"))
        return usage(Cli::tr("text друкує сам текст, без --json"));
    if ((args->name || args->output || args->replace || args->force) && args->command != QLatin1String("import"))
        return usage(Cli::tr("--name, --output, --replace і --force мають сенс лише для import"));

    if (args->command == QLatin1String("import"))
        return runImport(*args);
    if (args->command == QLatin1String("translations"))
        return runTranslations(*args);
    if (!command->needsDatabase)
        return args->command == QLatin1String("parse") ? runParse(*args) : runHighlight(*args);

    Result<std::unique_ptr<BibleDatabase>> database = openDatabase(*args);
    if (!database) {
        print(stderr, Cli::tr("lampstride-cli: не вдалося відкрити базу віршів%1: %2")
                          .arg(args->dbPath ? QStringLiteral(" ") + *args->dbPath : QString())
                          .arg(database.error().message));
        // A path that names nothing is a database not there, whatever SQLite calls it.
        if (args->dbPath && !QFileInfo::exists(*args->dbPath))
            return exitDatabase;
        return reportOf(database.error().kind).exitCode;
    }
    BibleDatabase& opened = *database.value();
    return args->command == QLatin1String("text") ? runText(*args, opened) : runSearch(*args, opened);
}
