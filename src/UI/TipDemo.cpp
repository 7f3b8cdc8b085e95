/*
 * Turns one of four demonstrations into a list of small closures and plays them through the
 * scheduler. TipDemoTexts is filled first, with invented lines or with verses from the search's
 * database, and is copied into the demonstration. run() has build() queue the steps, then
 * advance() calls them in turn: each changes the state the view reads, emits changed() where it
 * did, and returns how long to wait. A positive delay hands control to the scheduler, whose
 * callback re-enters advance(). cancel() ends the chain, so finished() comes only from a script
 * that ran out of steps.
 */
#include "TipDemo.h"

#include "BibleBook.h"
#include "BibleSearchService.h"
#include "SearchHighlighter.h"
#include "TextNormalization.h"


namespace {

QVariantMap verseRow(const QString& id, const QString& reference, const QString& preview)
{
    return {{"id", id}, {"kind", "verse"}, {"reference", reference}, {"preview", preview}};
}

// The text doubles as the id, so two rows with the same text would share one. The preview is empty
// but present, which gives both kinds of row the same keys.
QVariantMap historyRow(const QString& text)
{
    return {{"id", text}, {"kind", "history"}, {"reference", text}, {"preview", QString()}};
}

}  // namespace

TipDemo::TipDemo(Kind kind, Scheduler& scheduler, QObject* parent, const TipDemoTexts& texts)
    : QObject(parent), m_kind(kind), m_scheduler(scheduler), m_texts(texts)
{
    // These two scripts show a keycap before their first press. The other two never call press(),
    // so their badge stays empty.
    if (kind == Chapter)
        m_badge = QStringLiteral("→");
    if (kind == History)
        m_badge = QStringLiteral("↓");
}

TipDemo::~TipDemo()
{
    // The scheduled callback holds a bare `this`, so it must be withdrawn before the object goes.
    // The scheduler is held by reference and has to outlive the demonstration for the same reason.
    cancel();
}

namespace {

// The first words of a verse, about `characters` long, "…" where it was cut.
QString firstWords(const QString& text, qsizetype characters)
{
    if (text.size() <= characters)
        return text;
    // The search runs backwards from index `characters`, so a space right there still counts and
    // the kept text is at most that long. "Lorem ipsum, dolor" cut at 14 finds the space at 12,
    // keeps "Lorem ipsum," and ends as "Lorem ipsum…" once the comma is dropped below.
    qsizetype cut = text.lastIndexOf(u' ', characters);
    // No space, or only a leading one, would leave nothing to show: the word itself is cut
    // instead.
    if (cut <= 0)
        cut = characters;
    QString kept = text.left(cut);
    while (!kept.isEmpty() && !kept.back().isLetterOrNumber())
        kept.chop(1);
    return kept + u'…';
}

// The text with the word's occurrences in bold, as the panel marks found words.
QString emphasised(const QString& text, const QString& word)
{
    QString styled;
    qsizetype at = 0;
    // The ranges are offsets into the plain text, so each piece is escaped only after it is cut
    // out. Escaping the whole text first would shift the offsets, and escaping the result would
    // turn the <b> tags into visible text.
    for (const SearchHighlighter::Range& range : SearchHighlighter::ranges(word, text, true)) {
        // A range that overlaps the one before, or runs past the end, is left unmarked; its text
        // still comes out with the next plain piece.
        if (range.start < at || range.end > text.size())
            continue;
        styled += text.mid(at, range.start - at).toHtmlEscaped() + QStringLiteral("<b>")
            + text.mid(range.start, range.end - range.start).toHtmlEscaped() + QStringLiteral("</b>");
        at = range.end;
    }
    return styled + text.mid(at).toHtmlEscaped();
}

QString bookName(const char* code)
{
    const BibleBook* book = BibleBook::withCode(QLatin1String(code));
    return book ? book->name : QString::fromLatin1(code);
}

}  // namespace

TipDemoTexts TipDemoTexts::invented()
{
    // The word is the one in the demo's invented verses; both are the writer's to change together.
    const QString word = TipDemo::tr("пастир");
    TipDemoTexts texts;
    texts.searchWord = word;
    texts.searchResults = {
        verseRow("a", bookName("PSA") + QStringLiteral(" 23:1"), emphasised(TipDemo::tr("Тут стоятиме вірш зі словом пастир…"), word)),
        verseRow("b", bookName("ISA") + QStringLiteral(" 40:11"), emphasised(TipDemo::tr("Тут — інший вірш, де є пастир…"), word)),
        verseRow("c", bookName("JHN") + QStringLiteral(" 10:11"), emphasised(TipDemo::tr("І тут пастир, у третьому вірші…"), word)),
    };
    texts.searchCount = 3;
    texts.chapterVerses = {TipDemo::tr("Перший вірш розділу…"), TipDemo::tr("Другий вірш розділу…"),
                           TipDemo::tr("Третій вірш розділу…"), TipDemo::tr("Четвертий вірш розділу…")};
    // The numbered lines are made from chapterVerses, and numbersLines below from numbersPreview,
    // so those must be filled first. The single space is a spacer line before the reference.
    texts.chapterDocument = {QStringLiteral("1. ") + texts.chapterVerses[0], QStringLiteral("2. ") + texts.chapterVerses[1],
                             QStringLiteral("3. ") + texts.chapterVerses[2], QStringLiteral(" "),
                             bookName("PSA") + QStringLiteral(" 23:1–3")};
    texts.numbersPreview = TipDemo::tr("Перший вірш уривка…");
    texts.numbersLines = {QStringLiteral("4. ") + texts.numbersPreview, TipDemo::tr("5. Другий…"), TipDemo::tr("6. Третій…"),
                          TipDemo::tr("7. Четвертий…"), QStringLiteral(" "), bookName("1CO") + QStringLiteral(" 13:4–7")};
    return texts;
}

TipDemoTexts TipDemoTexts::from(const BibleSearchService& search)
{
    // Each of the three parts below replaces its invented lines as a whole or leaves them as a
    // whole. The search word stays the invented one in either case.
    TipDemoTexts texts = invented();
    BibleDatabase* database = search.database();
    if (!database)
        return texts;
    const auto passage = [database](const char* code, qint64 chapter, qint64 from, qint64 to) {
        const Result<Verses> verses = database->verses(QLatin1String(code), chapter, from, to);
        // A passage with gaps counts as missing: verses 4 to 7 must give 7 − 4 + 1 = 4 records,
        // otherwise the result is empty.
        return verses && verses.value().size() == to - from + 1 ? verses.value() : Verses();
    };

    // 1. Three verses that hold the word, and how many verses do.
    const struct {
        const char* id;
        const char* code;
        qint64 chapter, verse;
    } holding[] = {{"a", "PSA", 23, 1}, {"b", "ISA", 40, 11}, {"c", "JHN", 10, 11}};
    QVariantList rows;
    for (const auto& [id, code, chapter, verse] : holding) {
        const Verses found = passage(code, chapter, verse, verse);
        if (found.isEmpty() || SearchHighlighter::ranges(texts.searchWord, found.first().text, true).empty())
            break;  // another translation: the word is not there
        rows.append(verseRow(id, QStringLiteral("%1 %2:%3").arg(bookName(code)).arg(chapter).arg(verse),
                             emphasised(firstWords(found.first().text, 60), texts.searchWord)));
    }
    const std::optional<qint64> count = search.wordMatchCount(texts.searchWord);
    // Rows and count change together, so a real count never stands beside invented rows. A break
    // above leaves fewer than three rows and so keeps both invented.
    if (rows.size() == 3 && count) {
        texts.searchResults = rows;
        texts.searchCount = int(*count);
    }

    // 2. A chapter's first verses, three of them inserted.
    if (const Verses psalm = passage("PSA", 23, 1, 4); !psalm.isEmpty()) {
        texts.chapterVerses.clear();
        texts.chapterDocument.clear();
        for (const VerseRecord& verse : psalm) {
            texts.chapterVerses.append(firstWords(verse.text, 80));
            // All four verses are listed, but only 1 to 3 are inserted, to agree with the
            // reference 23:1–3 and with the three verses the script selects.
            if (verse.verse <= 3)
                texts.chapterDocument.append(QStringLiteral("%1. %2").arg(verse.verse).arg(firstWords(verse.text, 40)));
        }
        texts.chapterDocument << QStringLiteral(" ") << bookName("PSA") + QStringLiteral(" 23:1–3");
    }

    // 3. A passage with its verse numbers.
    if (const Verses love = passage("1CO", 13, 4, 7); !love.isEmpty()) {
        texts.numbersPreview = firstWords(love.first().text, 45);
        texts.numbersLines.clear();
        for (const VerseRecord& verse : love)
            texts.numbersLines.append(QStringLiteral("%1. %2").arg(verse.verse).arg(firstWords(verse.text, 32)));
        texts.numbersLines << QStringLiteral(" ") << bookName("1CO") + QStringLiteral(" 13:4–7");
    }
    return texts;
}

// ---- script building blocks

void TipDemo::pause(int ms)
{
    m_steps.push_back([ms] { return ms; });
}

void TipDemo::act(std::function<void()> change)
{
    // The 0 makes advance() go straight on to the next step without a turn of the scheduler. Each
    // act emits changed() once, so changes that must appear together belong in one act.
    m_steps.push_back([this, change] {
        change();
        emit changed();
        return 0;
    });
}

void TipDemo::typeText(const QString& text, QString TipDemo::*into, int delayMs)
{
    // n + 1 rounds: nothing, then one more character each round, a delay after each.
    const qsizetype n = TextNormalization::characterCount(text);
    // The prefixes are cut now, at build time, and offsetOfCharacter turns a count of characters
    // into the string offset that left() needs. A word of six characters gives seven steps, 630 ms
    // at 90 ms each.
    for (qsizetype i = 0; i <= n; ++i) {
        const QString prefix = text.left(TextNormalization::offsetOfCharacter(text, i));
        m_steps.push_back([this, into, prefix, delayMs] {
            this->*into = prefix;
            emit changed();
            return delayMs;
        });
    }
}

void TipDemo::press(const QString& key)
{
    // The keycap sinks (ease-out 0.08 in the view) and springs back 120 ms later.
    act([this, key] {
        // An empty key presses the keycap already shown, as the History script does with its "↓".
        if (!key.isEmpty())
            m_badge = key;
        m_pressed = true;
    });
    pause(120);
    act([this] { m_pressed = false; });
}

void TipDemo::build()
{
    // Everything below only queues steps; no state changes until advance() runs them. Clearing
    // first keeps a second run from playing the script twice over.
    m_steps.clear();
    switch (m_kind) {
    case Search:
        pause(600);
        typeText(m_texts.searchWord, &TipDemo::m_query, 90);
        act([this] {
            m_rows = m_texts.searchResults;
            m_count = m_texts.searchCount;
        });
        // The selection goes to the second row, the third and back to the first. With a
        // six-character word the whole script lasts 600 + 630 + 3·900 + 1600 = 5530 ms.
        for (int s : {1, 2, 0}) {
            pause(900);
            act([this, s] { m_selected = s; });
        }
        pause(1600);
        break;
    case Chapter:
        pause(1100);
        press(QStringLiteral("→"));
        act([this] { m_inChapter = true; });
        pause(1100);
        // Two presses take the cursor from 0 to 2 while the anchor stays at 0: three verses, as
        // many as chapterDocument holds.
        for (int i = 0; i < 2; ++i) {
            press(QStringLiteral("Shift ↓"));
            act([this] { ++m_cursor; });
            pause(750);
        }
        press(QStringLiteral("↩"));
        pause(250);
        act([this] { m_inserted = true; });
        pause(2400);
        break;
    case Numbers:
        pause(800);
        act([this] { m_popover = true; });
        pause(700);
        act([this] { m_popoverHighlight = true; });
        pause(350);
        act([this] {
            m_popover = false;
            m_digit = true;
        });
        pause(400);
        typeText(QStringLiteral("1 Кор 13:4-7"), &TipDemo::m_query, 80);  // data, not text: a query
        act([this] {
            // A row's preview is styled text but numbersPreview is plain, so it is escaped here.
            // The search results were already escaped in emphasised().
            m_rows = {verseRow("r", bookName("1CO") + QStringLiteral(" 13:4–7"), m_texts.numbersPreview.toHtmlEscaped())};
        });
        pause(900);
        // Four verses, the spacer and the reference make six lines, which appear over 6·280 = 1680
        // ms.
        for (const QString& line : m_texts.numbersLines) {
            act([this, line] { m_docLines.append(line); });
            pause(280);
        }
        pause(2200);
        break;
    case History:
        pause(800);
        press(QString());
        act([this] {
            m_rows = {historyRow("Рим 8:28"), historyRow("Пс 23:1"), historyRow("Ів 3:16")};  // data, not text: queries
        });
        for (int s : {1, 2}) {
            pause(800);
            press(QString());
            act([this, s] { m_selected = s; });
        }
        pause(800);
        press(QStringLiteral("Ctrl+C"));
        pause(1400);
        break;
    }
}

void TipDemo::run()
{
    build();
    m_next = 0;
    // Cleared before advance(), which would otherwise stop at once after an earlier cancel().
    m_cancelled = false;
    advance();
}

void TipDemo::advance()
{
    // The callback that led here has fired, so its handle is no longer one to cancel.
    m_pending = 0;
    while (!m_cancelled && m_next < m_steps.size()) {
        const int delay = m_steps[m_next++]();
        if (delay > 0) {
            m_pending = m_scheduler.schedule(Scheduler::Duration(delay), [this] { advance(); });
            return;
        }
    }
    // The end: the tips page moves on. Nothing here is touched after the signal,
    // because its receiver replaces (and may delete) this demonstration.
    if (!m_cancelled)
        emit finished();
}

void TipDemo::cancel()
{
    // The flag stops a loop that is under way, when cancel() is called from a receiver of
    // changed(); the handle stops a script that is waiting out a pause.
    m_cancelled = true;
    m_scheduler.cancel(m_pending);
    m_pending = 0;
}
