#include "SwordImport.h"

#include <markupfiltmgr.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

#include <QRegularExpression>

#include <memory>

namespace SwordImport {
namespace {

// A manager that renders plain text, without notes, Strong's numbers, headings or
// cross references.
std::unique_ptr<sword::SWMgr> plainTextManager()
{
    auto manager = std::make_unique<sword::SWMgr>(new sword::MarkupFilterMgr(sword::FMT_PLAIN));
    for (const char* option : {"Footnotes", "Strong's Numbers", "Headings", "Cross-references", "Morphological Tags",
                               "Lemmas", "Word Javascript", "Glosses"})
        manager->setGlobalOption(option, "Off");
    return manager;
}

QString entry(sword::SWModule* module, const char* key)
{
    const char* value = module->getConfigEntry(key);
    return value ? QString::fromUtf8(value) : QString();
}

bool isBible(sword::SWModule* module)
{
    return QString::fromUtf8(module->getType()) == QLatin1String("Biblical Texts");
}

// Whether a tag ends or starts a word or a quotation (`</w>`, `<w …>`, `</q>`, `<q …>`)
// or opens a note, whose text the plain rendering leaves out.
bool separatesWords(QStringView tag)
{
    for (const QLatin1String name : {QLatin1String("w"), QLatin1String("/w"), QLatin1String("q"), QLatin1String("/q"),
                                     QLatin1String("note")}) {
        if (tag.mid(1).startsWith(name) && tag.size() > name.size() + 1) {
            const QChar after = tag[name.size() + 1];
            if (after == u'>' || after == u' ' || after == u'/')
                return true;
        }
    }
    return false;
}

// The verse without what stands before it: a heading or a psalm's title, which the
// module keeps between two "x-preverse" milestones. libsword leaves those out of a
// verse it renders itself, with headings off, but not out of a verse handed to it.
QString withoutPreverse(const QString& osis)
{
    static const QRegularExpression preverse(
        QStringLiteral(R"re(<div [^>]*subType="x-preverse"[^>]*sID="([^"]*)"[^>]*/>.*<div [^>]*subType="x-preverse"[^>]*eID="\1"[^>]*/>)re"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::InvertedGreedinessOption);
    return QString(osis).remove(preverse);
}

}  // namespace

QString separateJoinedWords(const QString& osis)
{
    QString out;
    out.reserve(osis.size() + 8);
    QChar lastText;          // the last character of text before the markup at hand
    bool boundary = false;   // that markup ends or starts a word, a quotation or a note
    int noteDepth = 0;       // inside a note, nothing is text
    qsizetype markupStart = -1;
    for (qsizetype i = 0; i < osis.size();) {
        if (osis[i] == u'<') {
            const qsizetype end = osis.indexOf(u'>', i);
            if (end < 0) {
                out += osis.mid(i);
                break;
            }
            const QStringView tag = QStringView(osis).mid(i, end - i + 1);
            if (markupStart < 0)
                markupStart = out.size();
            boundary = boundary || separatesWords(tag);
            if (tag.startsWith(u"<note") && !tag.endsWith(u"/>"))
                ++noteDepth;
            else if (tag.startsWith(u"</note") && noteDepth > 0)
                --noteDepth;
            out += tag;
            i = end + 1;
            continue;
        }
        if (noteDepth > 0) {
            out += osis[i++];
            continue;
        }
        // Text again: letter against letter across such markup is two words.
        if (markupStart >= 0 && boundary && lastText.isLetter() && osis[i].isLetter())
            out.insert(markupStart, u' ');
        markupStart = -1;
        boundary = false;
        lastText = osis[i];
        out += osis[i++];
    }
    return out;
}

QList<Module> bibleModules()
{
    QList<Module> modules;
    const std::unique_ptr<sword::SWMgr> manager = plainTextManager();
    for (const auto& [name, module] : manager->getModules()) {
        if (!isBible(module))
            continue;
        modules.append({QString::fromUtf8(name.c_str()), QString::fromUtf8(module->getDescription()),
                        entry(module, "Lang"), entry(module, "Versification")});
    }
    return modules;
}

ImportResult<QString> resolve(const QString& name)
{
    const std::unique_ptr<sword::SWMgr> manager = plainTextManager();
    // 1. The module's own name, as written.
    if (sword::SWModule* exact = manager->getModule(name.toUtf8().constData()); exact && isBible(exact))
        return QString::fromUtf8(exact->getName());
    // 2. Its name or abbreviation in any case, where that names one Bible module.
    QStringList matches;
    for (const auto& [moduleName, module] : manager->getModules()) {
        if (!isBible(module))
            continue;
        const QString own = QString::fromUtf8(moduleName.c_str());
        if (own.compare(name, Qt::CaseInsensitive) == 0 || entry(module, "Abbreviation").compare(name, Qt::CaseInsensitive) == 0)
            matches.append(own);
    }
    if (matches.size() == 1)
        return matches.first();
    return ImportFailure{matches.isEmpty()
            ? QStringLiteral("%1: no SWORD Bible module of that name or abbreviation").arg(name)
            : QStringLiteral("%1 names several SWORD Bible modules (%2): give one of their names").arg(name, matches.join(QStringLiteral(", ")))};
}

ImportResult<TranslationImport::Imported> read(const QString& moduleName)
{
    const std::unique_ptr<sword::SWMgr> manager = plainTextManager();
    sword::SWModule* module = manager->getModule(moduleName.toUtf8().constData());
    if (!module || !isBible(module))
        return ImportFailure{QStringLiteral("%1: no SWORD Bible module of that name").arg(moduleName)};
    // 1. The module's versification, translated to the KJV's, as the catalog counts.
    const sword::VersificationMgr* systems = sword::VersificationMgr::getSystemVersificationMgr();
    const QString versification = entry(module, "Versification");
    const sword::VersificationMgr::System* from =
        systems->getVersificationSystem((versification.isEmpty() ? QStringLiteral("KJV") : versification).toUtf8().constData());
    const sword::VersificationMgr::System* kjv = systems->getVersificationSystem("KJV");
    TranslationImport::Verses verses(moduleName, TranslationImport::Verses::Repeats::Join);
    const bool osisMarkup = entry(module, "SourceType").compare(QLatin1String("OSIS"), Qt::CaseInsensitive) == 0;
    module->setSkipConsecutiveLinks(true);
    for (module->setPosition(sword::TOP); !module->popError(); module->increment()) {
        const auto* key = static_cast<const sword::VerseKey*>(module->getKey());
        if (key->getChapter() < 1 || key->getVerse() < 1)
            continue;  // book and chapter introductions
        const char* book = key->getOSISBookName();
        int chapter = key->getChapter();
        int verse = key->getVerse();
        int verseEnd = verse;
        if (from && kjv && from != kjv)
            from->translateVerse(kjv, &book, &chapter, &verse, &verseEnd);
        // 2. Malachi 4:1–6 is 3:19–24 in the catalog.
        const QString osisBook = QString::fromUtf8(book);
        if (osisBook == QLatin1String("Mal") && chapter == 4) {
            chapter = 3;
            verse += 18;
        }
        // 3. The plain text, with words the markup alone kept apart ("Yahweh</w><note …>…</note><w>God")
        //    apart in it too.
        const QString text =
            osisMarkup ? QString::fromUtf8(module->stripText(
                             separateJoinedWords(withoutPreverse(QString::fromUtf8(module->getRawEntry()))).toUtf8().constData()))
                       : QString::fromUtf8(module->stripText());
        verses.add(TranslationImport::bookOfOsisId(osisBook), osisBook, chapter, verse, text, 0);
    }
    // The module's abbreviation ("WEB") is what a reader writes after a verse.
    const char* abbreviation = module->getConfigEntry("Abbreviation");
    return verses.finish(QString::fromUtf8(module->getDescription()),
                         abbreviation && *abbreviation ? QString::fromUtf8(abbreviation) : moduleName);
}

}  // namespace SwordImport
