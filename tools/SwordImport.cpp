#include "SwordImport.h"

#include <markupfiltmgr.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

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

}  // namespace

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

std::optional<QString> resolve(const QString& name, QString* problem)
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
    if (problem)
        *problem = matches.isEmpty()
            ? QStringLiteral("%1: no SWORD Bible module of that name or abbreviation").arg(name)
            : QStringLiteral("%1 names several SWORD Bible modules (%2): give one of their names").arg(name, matches.join(QStringLiteral(", ")));
    return std::nullopt;
}

TranslationImport::Imported read(const QString& moduleName)
{
    TranslationImport::Imported imported;
    const std::unique_ptr<sword::SWMgr> manager = plainTextManager();
    sword::SWModule* module = manager->getModule(moduleName.toUtf8().constData());
    if (!module || !isBible(module)) {
        imported.error = QStringLiteral("%1: no SWORD Bible module of that name").arg(moduleName);
        return imported;
    }
    // 1. The module's versification, translated to the KJV's, as the catalog counts.
    const sword::VersificationMgr* systems = sword::VersificationMgr::getSystemVersificationMgr();
    const QString versification = entry(module, "Versification");
    const sword::VersificationMgr::System* from =
        systems->getVersificationSystem((versification.isEmpty() ? QStringLiteral("KJV") : versification).toUtf8().constData());
    const sword::VersificationMgr::System* kjv = systems->getVersificationSystem("KJV");
    TranslationImport::Verses verses(moduleName, TranslationImport::Verses::Repeats::Join);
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
        verses.add(TranslationImport::bookOfOsisId(osisBook), osisBook, chapter, verse,
                   QString::fromUtf8(module->stripText()), 0);
    }
    // The module's abbreviation ("WEB") is what a reader writes after a verse.
    const char* abbreviation = module->getConfigEntry("Abbreviation");
    return verses.finish(QString::fromUtf8(module->getDescription()),
                         abbreviation && *abbreviation ? QString::fromUtf8(abbreviation) : moduleName);
}

}  // namespace SwordImport
