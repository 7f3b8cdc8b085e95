/*
 * Ties the three insertion enums to their stored strings and labels through constant tables, and
 * holds the user's current choices. The lookup templates read the tables in both directions, so a
 * value goes out to the settings store as its raw string and comes back through the matching
 * parser. InsertionPreferences loads from the store once in its constructor; afterwards its
 * members are what the getters and currentFormat() read, and the setters push changes out to
 * observers and store. Sample texts are built by the InsertionFormatter functions, with a fixed
 * verse in place of a search result.
 */
#include "InsertionPreferences.h"

#include "InsertionFormatter.h"
#include "SettingsStore.h"

#include <QCoreApplication>

namespace InsertionChoices {
namespace {

// One table row. It holds only pointers to string literals, so nothing needs freeing and the
// tables can be constants.
template <class T>
struct Choice {
    T value;
    // The stored form: changing one of these strings makes settings saved under the old one
    // unreadable, and they then load as the default.
    const char* raw;
    // The untranslated label, which is also the key for looking up its translation.
    const char* title;
};

// Row order matters in these tables: valuesOf() lists the rows as they stand, and choiceOf() falls
// back to the first. QT_TRANSLATE_NOOP only marks a label for extraction; the translation happens
// in translated() when the title is asked for, so a translator installed later still takes effect.
const Choice<NumberedStyle> numberedStyles[] = {
    {NumberedStyle::Multiline, "multiline", QT_TRANSLATE_NOOP("InsertionChoices", "Кожен вірш окремим рядком")},
    {NumberedStyle::SingleLine, "singleLine", QT_TRANSLATE_NOOP("InsertionChoices", "Без абзаців (одним текстом)")},
};
const Choice<ReferencePosition> referencePositions[] = {
    {ReferencePosition::After, "after", QT_TRANSLATE_NOOP("InsertionChoices", "Після тексту")},
    {ReferencePosition::Before, "before", QT_TRANSLATE_NOOP("InsertionChoices", "Перед текстом")},
};
const Choice<FormatKind> formatKinds[] = {
    {FormatKind::TextWithReference, "textWithReference", QT_TRANSLATE_NOOP("InsertionChoices", "Текст + посилання")},
    {FormatKind::ReferenceWithText, "referenceWithText", QT_TRANSLATE_NOOP("InsertionChoices", "Посилання + текст")},
    {FormatKind::ReferenceOnSeparateLine, "referenceOnSeparateLine", QT_TRANSLATE_NOOP("InsertionChoices", "Посилання окремим рядком")},
    {FormatKind::TextOnly, "textOnly", QT_TRANSLATE_NOOP("InsertionChoices", "Тільки текст")},
    {FormatKind::Custom, "custom", QT_TRANSLATE_NOOP("InsertionChoices", "Власний шаблон")},
};

// The context has to equal the one in the tables' QT_TRANSLATE_NOOP marks, or the lookup misses
// and the Ukrainian source text is returned.
QString translated(const char* title) { return QCoreApplication::translate("InsertionChoices", title); }

template <class T, size_t N>
const Choice<T>& choiceOf(const Choice<T> (&table)[N], T value)
{
    for (const Choice<T>& c : table)
        if (c.value == value)
            return c;
    // Reached only by a value with no row, such as an integer cast to the enum; the reference
    // returned must point at something, so the first row serves.
    return table[0];
}

// Exact, case-sensitive match against the raw values.
template <class T, size_t N>
std::optional<T> valueOf(const Choice<T> (&table)[N], const QString& raw)
{
    for (const Choice<T>& c : table)
        if (raw == QLatin1String(c.raw))
            return c.value;
    // An unknown string is reported as absent rather than mapped to a row, which leaves the choice
    // of default to the caller.
    return std::nullopt;
}

template <class T, size_t N>
QList<T> valuesOf(const Choice<T> (&table)[N])
{
    QList<T> values;
    for (const Choice<T>& c : table)
        values.append(c.value);
    return values;
}

}  // namespace

QString rawValue(NumberedStyle v) { return QLatin1String(choiceOf(numberedStyles, v).raw); }
QString rawValue(ReferencePosition v) { return QLatin1String(choiceOf(referencePositions, v).raw); }
QString rawValue(FormatKind v) { return QLatin1String(choiceOf(formatKinds, v).raw); }
std::optional<NumberedStyle> numberedStyle(const QString& raw) { return valueOf(numberedStyles, raw); }
std::optional<ReferencePosition> referencePosition(const QString& raw) { return valueOf(referencePositions, raw); }
std::optional<FormatKind> formatKind(const QString& raw) { return valueOf(formatKinds, raw); }
QList<NumberedStyle> allNumberedStyles() { return valuesOf(numberedStyles); }
QList<ReferencePosition> allReferencePositions() { return valuesOf(referencePositions); }
QList<FormatKind> allFormatKinds() { return valuesOf(formatKinds); }
QString title(NumberedStyle v) { return translated(choiceOf(numberedStyles, v).title); }
QString title(ReferencePosition v) { return translated(choiceOf(referencePositions, v).title); }
QString title(FormatKind v) { return translated(choiceOf(formatKinds, v).title); }

// For the custom kind the default template is filled in, so its sample reads like that of
// TextWithReference: «текст вірша» (Івана 3:16).
QString example(FormatKind kind)
{
    return fillWithSample(InsertionFormat::make(kind, InsertionPreferences::defaultCustomTemplate).templateText());
}

QString fillWithSample(const QString& templateText, const QString& translation)
{
    return InsertionFormatter::fillTemplate(templateText, QCoreApplication::translate("InsertionChoices", "текст вірша"),
                                            QCoreApplication::translate("InsertionChoices", "Івана 3:16"),
                                            QCoreApplication::translate("InsertionChoices", "Івана"), QStringLiteral("3"), QStringLiteral("16"),
                                            translation);
}

}  // namespace InsertionChoices

// Drops the template for fixed kinds, so two formats of the same fixed kind compare equal whatever
// custom template the user has typed.
InsertionFormat InsertionFormat::make(FormatKind kind, const QString& customTemplate)
{
    return kind == FormatKind::Custom ? InsertionFormat{kind, customTemplate} : InsertionFormat{kind, QString()};
}

QString InsertionFormat::templateText() const
{
    switch (kind) {
    case FormatKind::TextWithReference:
        return QStringLiteral("«{text}» ({reference})");
    case FormatKind::ReferenceWithText:
        return QStringLiteral("{reference} — «{text}»");
    case FormatKind::ReferenceOnSeparateLine:
        return QStringLiteral("«{text}»\n{reference}");
    case FormatKind::TextOnly:
        return QStringLiteral("{text}");
    case FormatKind::Custom:
        return customTemplate;
    }
    // Follows the switch for a kind outside the enumerators; the switch has no default label, so a
    // compiler can warn when a new kind is not handled.
    return customTemplate;
}

InsertionPreferences::InsertionPreferences(SettingsStore& store, QObject* parent) : QObject(parent), m_store(store)
{
    // 1.–5. Each value from its key; anything unreadable falls back to the default.
    // Nothing is written back: a bad stored value stays until it is next assigned.
    m_includeVerseNumbers = store.boolValue(includeVerseNumbersKey).value_or(false);
    // Two fallbacks meet here: a missing key leaves the member's initial value, while a string
    // that is present but unknown goes through value_or. Both must name the same default as the
    // header.
    if (const auto raw = store.stringValue(numberedStyleKey))
        m_numberedStyle = InsertionChoices::numberedStyle(*raw).value_or(NumberedStyle::Multiline);
    if (const auto raw = store.stringValue(numberedReferencePositionKey))
        m_numberedReferencePosition = InsertionChoices::referencePosition(*raw).value_or(ReferencePosition::After);
    if (const auto raw = store.stringValue(formatKindKey))
        m_formatKind = InsertionChoices::formatKind(*raw).value_or(FormatKind::TextWithReference);
    // Any stored string is taken as it is, an empty one included; only a missing key leaves the
    // default template.
    if (const auto text = store.stringValue(customTemplateKey))
        m_customTemplate = *text;
}

void InsertionPreferences::setIncludeVerseNumbers(bool value)
{
    // The setters share this order: member first, so a directly connected slot that calls the
    // getter sees the new value, then the signal, then the store. Such a slot therefore runs
    // before the store holds the value.
    m_includeVerseNumbers = value;
    emit includeVerseNumbersChanged();
    m_store.setBool(includeVerseNumbersKey, value);
}

void InsertionPreferences::setNumberedStyle(NumberedStyle value)
{
    m_numberedStyle = value;
    emit numberedStyleChanged();
    // The example is computed from style and reference position, so the setters of these two
    // announce it as well; without this a bound view would keep showing the old layout.
    emit numberedExampleChanged();
    m_store.setString(numberedStyleKey, InsertionChoices::rawValue(value));
}

void InsertionPreferences::setNumberedReferencePosition(ReferencePosition value)
{
    m_numberedReferencePosition = value;
    emit numberedReferencePositionChanged();
    emit numberedExampleChanged();
    m_store.setString(numberedReferencePositionKey, InsertionChoices::rawValue(value));
}

void InsertionPreferences::setFormatKind(FormatKind value)
{
    m_formatKind = value;
    emit formatKindChanged();
    m_store.setString(formatKindKey, InsertionChoices::rawValue(value));
}

void InsertionPreferences::setCustomTemplate(const QString& value)
{
    m_customTemplate = value;
    emit customTemplateChanged();
    m_store.setString(customTemplateKey, value);
}

InsertionFormat InsertionPreferences::currentFormat() const
{
    // A snapshot: later assignments do not reach a format already handed out.
    return InsertionFormat::make(m_formatKind, m_customTemplate);
}

QString InsertionPreferences::numberedExample() const
{
    // Two verses laid out as an insertion lays them out.
    const QString text = tr("текст вірша");
    // Goes through the same line and layout functions as real numbered text, so the sample follows
    // any change to them. The lines passed in are "16. текст вірша" and "17. текст вірша".
    return InsertionFormatter::layOutNumbered({InsertionFormatter::numberedLine(16, text), InsertionFormatter::numberedLine(17, text)},
                                              tr("Івана 3:16–17"), m_numberedStyle, m_numberedReferencePosition);
}
