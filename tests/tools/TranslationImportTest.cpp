// Translations from OSIS, Zefania, USFM and TSV files: what is kept (the 66 books,
// the words), what is left out and counted (other books, empty verses, notes,
// titles), and a table of bad files, each named at its place. Invented text only.

#include "TranslationImport.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// What a refused read said.
QString why(const ImportResult<TranslationImport::Imported>& read)
{
    // A null string for an accepted file makes the startsWith and contains checks below fail, so
    // they cannot pass on a file that should have been refused.
    return read.ok() ? QString() : read.error().message;
}

// A read's verses, one a line; none for a refusal.
QStringList describe(const ImportResult<TranslationImport::Imported>& imported)
{
    QStringList lines;
    // value() is not touched on a refusal. The empty list then differs from the expected verses,
    // and the test fails with a readable difference.
    if (!imported)
        return lines;
    for (const BibleTsv::Row& row : imported.value().rows)
        lines.append(QStringLiteral("%1 %2:%3 %4").arg(row.bookCode).arg(row.chapter).arg(row.verse).arg(row.text));
    return lines;
}

// Genesis marks its verses with paired empty elements (sID, eID), Tobit and John with elements
// that enclose the text, so both ways are read from one file. Genesis 1:3 holds white space alone
// and counts as empty. The line break in 1:2 has no space beside it, so the space in "був вечір"
// has to come from the element.
const QByteArray osis = R"(<?xml version="1.0" encoding="UTF-8"?>
<osis xmlns="http://www.bibletechnologies.net/2003/OSIS/namespace">
<osisText osisIDWork="INV" xml:lang="uk">
<header><work osisWork="INV"><title>Вигаданий переклад</title></work></header>
<div type="book" osisID="Gen">
<chapter osisID="Gen.1">
<title>Початок</title>
<verse osisID="Gen.1.1" sID="Gen.1.1"/>Спочатку був <w lemma="strong:H1">ранок</w>.<note>Примітка, що не є текстом.</note><verse eID="Gen.1.1"/>
<verse osisID="Gen.1.2" sID="Gen.1.2"/>¶ І <transChange type="added">був</transChange><lb/>вечір.<verse eID="Gen.1.2"/>
<verse osisID="Gen.1.3" sID="Gen.1.3"/>   <verse eID="Gen.1.3"/>
</chapter>
</div>
<div type="book" osisID="Tob"><chapter osisID="Tob.1"><verse osisID="Tob.1.1">Книга поза шістдесятьма шістьма.</verse></chapter></div>
<div type="book" osisID="John"><chapter osisID="John.3"><verse osisID="John.3.16">Бог є любов.</verse></chapter></div>
</osisText>
</osis>
)";

// John stands before Genesis here, so the expected order can only come from sorting. Book 70 lies
// outside the 66 and is reported by its bname. The text of STYLE belongs to the verse and that of
// NOTE does not; BR parts "one" and "line" with a space.
const QByteArray zefania = R"(<?xml version="1.0" encoding="utf-8"?>
<XMLBIBLE biblename="Invented Bible">
<INFORMATION><identifier>INVZ</identifier></INFORMATION>
<BIBLEBOOK bnumber="43" bname="John">
<CHAPTER cnumber="3">
<VERS vnumber="16">God is <STYLE css="b">love</STYLE>.<NOTE>a note</NOTE></VERS>
<VERS vnumber="17">Line one<BR art="x-nl"/>line two.</VERS>
<VERS vnumber="18"></VERS>
</CHAPTER>
</BIBLEBOOK>
<BIBLEBOOK bnumber="70" bname="Extra"><CHAPTER cnumber="1"><VERS vnumber="1">Outside.</VERS></CHAPTER></BIBLEBOOK>
<BIBLEBOOK bnumber="1" bname="Genesis"><CHAPTER cnumber="1"><VERS vnumber="1">In the beginning.</VERS></CHAPTER></BIBLEBOOK>
</XMLBIBLE>
)";

// Two books in one file, each begun by \id. Verse 16 runs on over the \q1 line: once the note is
// dropped, "світ," and "щоб" are joined by a single space. The heading lines before it belong to
// no verse, and what follows the bar in \w is an attribute, not a word.
const QByteArray usfm = "\\id JHN Invented\n\\h Іван\n\\mt1 Євангеліє\n\\c 3\n\\s1 Розмова вночі\n"
                        "\\p\n\\v 16 Бог \\w полюбив|strong=\"G25\"\\w* світ,\\f + \\fr 3:16 \\ft примітка\\f*\n"
                        "\\q1 щоб кожен мав \\add життя\\add*.\n\\v 17 Другий вірш.\n"
                        "\\id TOB\n\\c 1\n\\v 1 Поза каноном.\n";

}  // namespace

TEST(TranslationImport, OsisZefaniaAndUsfmKeepTheWordsAndCountWhatIsLeftOut)
{
    const ImportResult<TranslationImport::Imported> fromOsis = TranslationImport::readOsis(osis, "a.osis.xml");
    ASSERT_TRUE(fromOsis.ok()) << qPrintable(why(fromOsis));
    // The title, the note and the ¶ are gone, while the words inside the w and transChange
    // elements stay.
    EXPECT_EQ(describe(fromOsis), (QStringList{"GEN 1:1 Спочатку був ранок.", "GEN 1:2 І був вечір.", "JHN 3:16 Бог є любов."}));
    EXPECT_EQ(fromOsis.value().translation, "Вигаданий переклад");
    EXPECT_EQ(fromOsis.value().shortName, "INV");
    EXPECT_EQ(fromOsis.value().report.skippedBooks, QStringList{"Tob"});
    EXPECT_EQ(fromOsis.value().report.emptyVerses, 1);
    // Two, not three: the blank verse 1:3 is counted in emptyVerses and not among the verses of
    // its book.
    EXPECT_EQ(fromOsis.value().report.versesPerBook.value("GEN"), 2);

    const ImportResult<TranslationImport::Imported> fromZefania = TranslationImport::readZefania(zefania, "z.xml");
    ASSERT_TRUE(fromZefania.ok()) << qPrintable(why(fromZefania));
    EXPECT_EQ(describe(fromZefania),
              (QStringList{"GEN 1:1 In the beginning.", "JHN 3:16 God is love.", "JHN 3:17 Line one line two."}))
        << "in canonical order";
    EXPECT_EQ(fromZefania.value().translation, "Invented Bible");
    // The short name comes from the identifier element, the full one from the biblename attribute
    // of the root.
    EXPECT_EQ(fromZefania.value().shortName, "INVZ");
    EXPECT_EQ(fromZefania.value().report.skippedBooks, QStringList{"Extra"});
    EXPECT_EQ(fromZefania.value().report.emptyVerses, 1);

    const ImportResult<TranslationImport::Imported> fromUsfm = TranslationImport::readUsfm(usfm, "jhn.usfm");
    ASSERT_TRUE(fromUsfm.ok()) << qPrintable(why(fromUsfm));
    EXPECT_EQ(describe(fromUsfm), (QStringList{"JHN 3:16 Бог полюбив світ, щоб кожен мав життя.", "JHN 3:17 Другий вірш."}));
    // A skipped book is reported in the file's own spelling: "TOB" here, "Tob" from OSIS.
    EXPECT_EQ(fromUsfm.value().report.skippedBooks, QStringList{"TOB"});

    // Detection gets the bytes alone, with no file name to go by. For TSV the header line is
    // enough, even with no verse after it.
    for (const auto& [contents, format] : {std::pair{osis, TranslationImport::Format::Osis},
                                           std::pair{zefania, TranslationImport::Format::Zefania},
                                           std::pair{usfm, TranslationImport::Format::Usfm},
                                           std::pair{QByteArray("book_number\tbook_code\tchapter\tverse\ttext\n"),
                                                     TranslationImport::Format::Tsv}})
        EXPECT_EQ(TranslationImport::detect(contents), format);
    // Unknown content gives no format instead of a default one, so the caller has to handle
    // nullopt.
    EXPECT_EQ(TranslationImport::detect("just some text"), std::nullopt);
}

TEST(TranslationImport, BadFilesAreRefusedNamingThePlace)
{
    // The OSIS rows are, in order: markup cut short, a repeated verse, a chapter past the end of
    // Genesis (which has 50), a chapter that is no number, and a file with no verses, which is an
    // error too and not an empty translation. The Zefania row has a chapter without its number,
    // and the first USFM row a verse before any \c.
    const std::pair<TranslationImport::Format, QByteArray> cases[] = {
        {TranslationImport::Format::Osis, "<osis><osisText><verse osisID=\"Gen.1.1\">a</verse><verse"},
        {TranslationImport::Format::Osis, "<osis><osisText>\n<verse osisID=\"Gen.1.1\">a</verse>\n<verse osisID=\"Gen.1.1\">b</verse></osisText></osis>"},
        {TranslationImport::Format::Osis, "<osis><osisText>\n<verse osisID=\"Gen.99.1\">a</verse></osisText></osis>"},
        {TranslationImport::Format::Osis, "<osis><osisText>\n<verse osisID=\"Gen.one.1\">a</verse></osisText></osis>"},
        {TranslationImport::Format::Osis, "<osis><osisText></osisText></osis>"},
        {TranslationImport::Format::Zefania, "<XMLBIBLE><BIBLEBOOK bnumber=\"1\"><CHAPTER>\n<VERS vnumber=\"1\">a</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>"},
        {TranslationImport::Format::Usfm, "\\id GEN\n\\v 1 no chapter yet\n"},
        {TranslationImport::Format::Usfm, "\\id GEN\n\\c 1\n\\v 1 a\n\\v 1 b\n"},
        {TranslationImport::Format::Tsv, "book_number\tbook_code\tchapter\tverse\ttext\n1\tGEN\t1\tx\tслово\n"},
        // Verse numbers no chapter of any Bible reaches (a hostile file's million verses).
        {TranslationImport::Format::Usfm, "\\id GEN\n\\c 1\n\\v 1000000 a\n"},
        {TranslationImport::Format::Osis, "<osis><osisText>\n<verse osisID=\"Gen.1.201\">a</verse></osisText></osis>"},
        {TranslationImport::Format::Tsv, "book_number\tbook_code\tchapter\tverse\ttext\n1\tGEN\t1\t201\tслово\n"},
    };
    for (const auto& [format, contents] : cases) {
        // The format is passed in, so each reader has to refuse the file itself; detection plays
        // no part.
        const ImportResult<TranslationImport::Imported> imported = TranslationImport::read(format, contents, "bad.file");
        EXPECT_FALSE(imported.ok()) << contents.constData();
        // Only the file name at the start is checked for the whole table, since the rest of the
        // message differs from case to case.
        EXPECT_TRUE(why(imported).startsWith("bad.file")) << qPrintable(why(imported)) << " / " << contents.constData();
    }
}

// A note whose closing marker is missing ends at the next verse or chapter, as USFM
// readers take it: the verses after it are all there.
TEST(TranslationImport, AnOpenNoteInUsfmEndsAtTheNextVerse)
{
    // The \f after verse 16 has no \f*. If the note ran on to the end of the file, verses 17 and
    // 4:1 would be swallowed with it; ending it at \v 17 loses the note's own words and nothing
    // else.
    const QByteArray open = "\\id JHN\n\\c 3\n\\v 16 Перший вірш.\\f + \\ft примітка без кінця\n"
                            "\\v 17 Другий вірш.\n\\c 4\n\\v 1 Третій вірш.\n";
    const ImportResult<TranslationImport::Imported> imported = TranslationImport::readUsfm(open, "open.usfm");
    ASSERT_TRUE(imported.ok()) << qPrintable(why(imported));
    EXPECT_EQ(describe(imported), (QStringList{"JHN 3:16 Перший вірш.", "JHN 3:17 Другий вірш.", "JHN 4:1 Третій вірш."}));
}

// USFM as it is written: any line ends, character markers nested or left open, notes
// inside words and inside notes; words kept, attributes, notes and markers not.
TEST(TranslationImport, UsfmAsItIsWritten)
{
    // In "a note inside a note" the \x* closes the inner note alone: "ще" still belongs to the
    // outer one, and would show up in the verse if the first closing marker ended both. In "a word
    // left open" the attribute must stop before verse 17, or that verse would be lost. The NUL is
    // added as a char of its own, because a QByteArray made from a plain literal ends at the first
    // NUL.
    const struct {
        const char* name;
        QByteArray usfm;
        QStringList verses;
    } cases[] = {
        {"CR LF line ends", "\\id JHN\r\n\\c 3\r\n\\v 16 Перший.\r\n\\v 17 Другий.\r\n",
         {"JHN 3:16 Перший.", "JHN 3:17 Другий."}},
        {"CR alone", "\\id JHN\r\\c 3\r\\v 16 Перший.\r\\v 17 Другий.\r", {"JHN 3:16 Перший.", "JHN 3:17 Другий."}},
        {"a word's attributes dropped", "\\id JHN\n\\c 3\n\\v 16 Бог \\w любов|strong=\"G26\" x-morph=\"N\"\\w* є.\n",
         {"JHN 3:16 Бог любов є."}},
        {"a word left open", "\\id JHN\n\\c 3\n\\v 16 Бог \\w любов|strong=\"G26\"\n\\v 17 Другий.\n\\v 18 Третій.\n",
         {"JHN 3:16 Бог любов", "JHN 3:17 Другий.", "JHN 3:18 Третій."}},
        {"a nested word", "\\id JHN\n\\c 3\n\\v 16 \\wj Ісус сказав: \\+w світло|lemma=\"φῶς\"\\+w*\\wj*.\n",
         {"JHN 3:16 Ісус сказав: світло."}},
        {"a note inside a word", "\\id JHN\n\\c 3\n\\v 16 \\w слово\\f + \\ft примітка\\f*\\w* далі.\n",
         {"JHN 3:16 слово далі."}},
        {"a note inside a note", "\\id JHN\n\\c 3\n\\v 16 Текст\\f + \\ft зовні \\x - \\xt 1:1\\x* ще\\f* кінець.\n",
         {"JHN 3:16 Текст кінець."}},
        {"a NUL in the text", QByteArray("\\id JHN\n\\c 3\n\\v 16 Бог") + '\0' + " є любов.\n", {"JHN 3:16 Бог є любов."}},
    };
    for (const auto& c : cases) {
        const ImportResult<TranslationImport::Imported> imported = TranslationImport::readUsfm(c.usfm, "book.usfm");
        // EXPECT and not ASSERT, so one refused case does not hide the rest; describe() gives an
        // empty list for it.
        EXPECT_TRUE(imported.ok()) << c.name << ": " << qPrintable(why(imported));
        EXPECT_EQ(describe(imported), c.verses) << c.name;
    }
}

// Files made to cost: an entity expanded a hundred thousand times, a verse longer than
// any, millions of empty lines. Refused (or read) at once, at little memory.
TEST(TranslationImport, FilesMadeToCostAreBounded)
{
    // A long entity is refused by itself; a short one used over and over, by the text it
    // comes to.
    for (const int entityLength : {4000, 200}) {
        // Each "&big;" takes 5 bytes, so 20,000 of them are about 100 KB of file. They would come
        // to 80 million characters with the entity of 4000 and to 4 million with that of 200.
        QByteArray amplified = "<?xml version=\"1.0\"?>\n<!DOCTYPE osis [<!ENTITY big \"" + QByteArray(entityLength, 'z')
            + "\">]>\n<osis><osisText><verse osisID=\"Gen.1.1\">";
        for (int i = 0; i < 20000; ++i)
            amplified += "&big;";
        amplified += "</verse></osisText></osis>";
        const ImportResult<TranslationImport::Imported> entities = TranslationImport::readOsis(amplified, "big.xml");
        EXPECT_FALSE(entities.ok()) << entityLength;
        // Two limits can stop such a file, and which one is met first may differ between the two
        // lengths, so either message is accepted.
        EXPECT_TRUE(why(entities).contains("expands to far more than the file holds")
                    || why(entities).contains("entity expansion limit"))
            << entityLength << ": " << qPrintable(why(entities));
    }

    // The 30,000 letters stand in the file as they are, with no entity involved, so this limit is
    // on the length of the verse itself.
    const QByteArray longVerse = "\\id GEN\n\\c 1\n\\v 1 " + QByteArray(30000, 'a') + "\n";
    const ImportResult<TranslationImport::Imported> tooLong = TranslationImport::readUsfm(longVerse, "long.usfm");
    // An accepted file gives a null string here, which does not contain the words, so acceptance
    // fails the test as well.
    EXPECT_TRUE(why(tooLong).contains("no verse is so long")) << qPrintable(why(tooLong));

    // Four million line ends after a verse: one space, not millions.
    const QByteArray newlines = "\\id GEN\n\\c 1\n\\v 1 Слово" + QByteArray(4'000'000, '\n') + "\\v 2 Друге.\n";
    const ImportResult<TranslationImport::Imported> spaced = TranslationImport::readUsfm(newlines, "lines.usfm");
    // The space left from the line ends is trimmed too: verse 1 is "Слово" with nothing after it,
    // and verse 2 is still found behind them.
    EXPECT_EQ(describe(spaced), (QStringList{"GEN 1:1 Слово", "GEN 1:2 Друге."})) << qPrintable(why(spaced));

    // The verse file's reader names the first empty line, whatever follows it.
    const QByteArray tsvLines = "book_number\tbook_code\tchapter\tverse\ttext\n1\tGEN\t1\t1\tСлово\n"
        + QByteArray(4'000'000, '\n');
    const ImportResult<TranslationImport::Imported> emptyLines = TranslationImport::read(TranslationImport::Format::Tsv, tsvLines, "lines.tsv");
    EXPECT_EQ(why(emptyLines), "lines.tsv:3: очікується 5 полів через табуляцію, а є 1");
}

// Text is read as the file says it is encoded, and refused where it is not valid: the
// same in every format.
TEST(TranslationImport, EncodingsAreReadOrRefusedAlike)
{
    // Encodes by hand, one 16-bit unit at a time, behind the byte-order mark. «Б» is U+0411: bytes
    // 11 04 in little-endian order, 04 11 in big-endian.
    const auto utf16 = [](const QByteArray& utf8, bool littleEndian) {
        const QString text = QString::fromUtf8(utf8);
        QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (QChar c : text) {
            const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
            // The length 1 is given because for ASCII characters the high byte is 0, and a
            // QByteArray made from a string would end there and drop it.
            bytes += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1} : QByteArray{&high, 1} + QByteArray{&low, 1};
        }
        return bytes;
    };
    const QByteArray tsvText = "book_number\tbook_code\tchapter\tverse\ttext\n43\tJHN\t3\t16\tБог полюбив світ, щоб кожен мав життя.\n";
    // (An XML file says its encoding in its declaration too.)
    const QByteArray osisUtf16 = QByteArray(osis).replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
    // asUtf8 gives the expected verses, toEncode is what gets converted. They differ for OSIS
    // alone, where the declaration has to name the encoding the bytes are really in.
    const struct {
        QByteArray asUtf8;
        QByteArray toEncode;
        TranslationImport::Format format;
    } files[] = {
        {usfm, usfm, TranslationImport::Format::Usfm},
        {tsvText, tsvText, TranslationImport::Format::Tsv},
        {osis, osisUtf16, TranslationImport::Format::Osis},
    };
    for (bool littleEndian : {true, false}) {
        for (const auto& file : files) {
            const QByteArray bytes = utf16(file.toEncode, littleEndian);
            // Detection must see through the encoding as well: in UTF-16 the marks it looks for
            // have a zero byte beside each ASCII character.
            ASSERT_EQ(TranslationImport::detect(bytes), file.format) << (littleEndian ? "LE " : "BE ") << file.asUtf8.left(20).constData();
            const ImportResult<TranslationImport::Imported> imported = TranslationImport::read(file.format, bytes, "utf16.file");
            ASSERT_TRUE(imported.ok()) << qPrintable(why(imported));
            const QStringList fromUtf8 = describe(TranslationImport::read(file.format, file.asUtf8, "utf8.file"));
            // Two empty lists would be equal, so the comparison below means something only if the
            // UTF-8 reading gave verses.
            ASSERT_FALSE(fromUtf8.isEmpty());
            EXPECT_EQ(describe(imported), fromUtf8) << "the same verses as from UTF-8";
        }
    }
    // A UTF-8 byte-order mark is no part of the first line.
    EXPECT_EQ(TranslationImport::detect("\xEF\xBB\xBF" + tsvText), TranslationImport::Format::Tsv);

    // Bytes that are not UTF-8: refused naming the line, in USFM as in TSV and OSIS.
    const QByteArray broken[] = {
        "\\id JHN\n\\c 3\n\\v 16 Бог \xD0 полюбив\n",
        "book_number\tbook_code\tchapter\tverse\ttext\n43\tJHN\t3\t16\tБог \xD0 полюбив\n",
        "<osis><osisText>\n<verse osisID=\"John.3.16\">Бог \xD0 полюбив</verse></osisText></osis>",
    };
    // The byte D0 opens a two-byte character in UTF-8, but a space follows it, so the sequence is
    // not valid.
    for (const QByteArray& bytes : broken) {
        const std::optional<TranslationImport::Format> format = TranslationImport::detect(bytes);
        // One bad byte in a verse must not keep the format from being recognised, or the user
        // would hear "unknown format" instead of the place of the fault.
        ASSERT_TRUE(format.has_value()) << bytes.constData();
        const ImportResult<TranslationImport::Imported> imported = TranslationImport::read(*format, bytes, "broken.file");
        EXPECT_FALSE(imported.ok()) << bytes.constData();
        EXPECT_TRUE(why(imported).startsWith("broken.file:")) << qPrintable(why(imported));
        // U+FFFD is what a lenient decoder puts in place of bad bytes. It must not turn up in the
        // message shown to the user.
        EXPECT_FALSE(why(imported).contains(QChar(0xFFFD)));
    }
}

// Books outside the 66 as a Ukrainian reader knows them, whichever code the file uses.
TEST(TranslationImport, SkippedBooksAreNamedInUkrainian)
{
    // "Tob" is the OSIS code and "TOB" the USFM one, and both give the same name. A code that is
    // not known comes back unchanged, as "Extra" does, and an empty one stays empty, so the
    // function has an answer for any source.
    const std::pair<const char*, const char*> cases[] = {
        {"Tob", "Товита"}, {"TOB", "Товита"}, {"1Macc", "1-а Маккавейська"}, {"SIR", "Премудрості Ісуса, сина Сираха"},
        {"EsthGr", "Естер (грецька)"}, {"Extra", "Extra"}, {"", ""},
    };
    for (const auto& [source, shown] : cases)
        EXPECT_EQ(TranslationImport::skippedBookName(QString::fromUtf8(source)), QString::fromUtf8(shown)) << source;
}
